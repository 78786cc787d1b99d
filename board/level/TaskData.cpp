/*
 * Gives out the task's texts with break marks turned into newlines, converting afresh on each call
 * while the stored fields keep the marks.
 */
#include "board/level/TaskData.h"

std::string TaskData::Description() const {
    return ReplaceLineBreaks(_fields.name);
}

std::string TaskData::TextForGameWon() const {
    return ReplaceLineBreaks(_fields.textForGameWon);
}

std::string TaskData::ReplaceLineBreaks(const std::string& text) {
    static constexpr std::string_view BREAK = "<br>";
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // For "Hi", a mark and "you", the mark is found at 2, start moves to 6, and the append after
    // the loop adds "you".
    for (std::size_t found = text.find(BREAK); found != std::string::npos;
         found = text.find(BREAK, start)) {
        result.append(text, start, found - start);
        result += '\n';
        start = found + BREAK.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}
