/*
 * Expands the hand-written grid form of a board into the flat cell list of the stored form. For
 * each layer present, ReadLegend first turns the legend into a map from character to cell writer,
 * then ExpandLayer walks the rows and lets the writer of each character fill one cell. The layers
 * write different members of the same cells, so they add up and none overwrites another. Errors
 * name the row by its board coordinate, not by its place in the file.
 */
#include "board/level/LevelGridLayout.h"

#include <functional>
#include <map>
#include <string>

#include "board/level/LevelFieldReader.h"

namespace {

// Writes the descriptor of one legend entry into a cell.
using CellWriter = std::function<void(BoardCell&)>;
using LegendReader = std::function<CellWriter(const ContentReader&)>;

// Joins a layer's key, used in both the layout and the legend, to the reader for its entries. A
// new layer needs an entry in the table below and its key in both lists of Expand.
struct Layer {
    const char* name;
    LegendReader readEntry;
};

const Layer LAYERS[] = {
    {"spaces",
     [](const ContentReader& entry) -> CellWriter {
         BoardSpaceDescriptor space = LevelFieldReader::ReadSpace(entry);
         // The descriptor is captured by copy, because the writer outlives both this local and the
         // legend entry it was read from.
         return [space](BoardCell& cell) { cell.space = space; };
     }},
    {"davi",
     [](const ContentReader& entry) -> CellWriter {
         DizDescriptor diz = LevelFieldReader::ReadDiz(entry);
         return [diz](BoardCell& cell) { cell.diz = diz; };
     }},
    {"tiles",
     [](const ContentReader& entry) -> CellWriter {
         TileDescriptor tile = LevelFieldReader::ReadTile(entry);
         return [tile](BoardCell& cell) { cell.tile = tile; };
     }},
};

std::map<char, CellWriter> ReadLegend(const ContentReader& legend, const Layer& layer) {
    const ContentReader entries = legend.Child(layer.name);
    entries.ExpectObject();
    std::map<char, CellWriter> writers;
    for (const auto& item : entries.Value().items()) {
        const ContentReader entry = entries.At(item.key());
        // The size counts bytes, so a character that takes several bytes in UTF-8 is refused too.
        if (item.key().size() != 1)
            entry.Fail("a legend key must be a single character");
        // Each entry is parsed once here, even one that no row uses, so a bad entry is found in
        // any case.
        writers[item.key()[0]] = layer.readEntry(entry);
    }
    return writers;
}

void ExpandLayer(const ContentReader& rows, const std::map<char, CellWriter>& legend,
                 const std::string& legendName, int width, int height,
                 std::vector<BoardCell>& cells) {
    if (rows.ExpectArray() != static_cast<std::size_t>(height))
        rows.Fail("needs " + std::to_string(height) + " rows (the level's height), has " +
                  std::to_string(rows.Value().size()));
    for (int r = 0; r < height; ++r) {
        // The file has the top row first while row 0 is the bottom: with height 9, string 0 is row
        // 8 and string 8 is row 0.
        const int y = height - 1 - r;
        const ContentReader row =
            rows.Element(static_cast<std::size_t>(r), "row " + std::to_string(y));
        const std::string text = row.AsString();
        if (text.size() != static_cast<std::size_t>(width))
            row.Fail("needs " + std::to_string(width) + " characters (the level's width), has " +
                     std::to_string(text.size()));
        for (int x = 0; x < width; ++x) {
            const auto writer = legend.find(text[static_cast<std::size_t>(x)]);
            // There is no built-in blank: a space or a dot also needs its legend entry, null for
            // an empty place.
            if (writer == legend.end())
                row.Fail("column " + std::to_string(x) + ": '" +
                         std::string(1, text[static_cast<std::size_t>(x)]) + "' is not in " +
                         legendName);
            // Column 2, row 8 of a board 9 high is cell 8 + 2 * 9 = 26.
            writer->second(cells[static_cast<std::size_t>(y + x * height)]);
        }
    }
}

}  // namespace

std::vector<BoardCell> LevelGridLayout::Expand(const ContentReader& layout,
                                               const ContentReader& legend, int width, int height) {
    layout.ExpectOnlyKeys({"spaces", "davi", "tiles"});
    legend.ExpectOnlyKeys({"spaces", "davi", "tiles"});
    std::vector<BoardCell> cells(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
    for (const Layer& layer : LAYERS) {
        const auto rows = layout.OptionalChild(layer.name);
        if (!rows)
            continue;
        // The legend is read only for a layer that has rows, so a layout without tiles needs no
        // tile legend.
        const auto writers = ReadLegend(legend, layer);
        ExpandLayer(*rows, writers, legend.Field() + "." + layer.name, width, height, cells);
    }
    return cells;
}
