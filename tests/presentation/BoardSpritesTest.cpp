#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardItem.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/BoardItemType.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/MeteorDizVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

// A sprite path names a shipped picture when the texture loader finds it as
// a PNG or an SVG.
bool IsShipped(const std::string& texturePath) {
    return engine::Resources::Exists(texturePath + ".png") ||
           engine::Resources::Exists(texturePath + ".svg");
}

class BoardSpritesTest : public solvane::testing::BoardFixture {};

// Every item kind with a template shows a picture that ships with the game,
// and so does every direction of the meteor.
TEST_F(BoardSpritesTest, EveryVisualTemplateShowsAShippedPicture) {
    const char* families[] = {BoardItemFactory::DIZ_PREFAB_PATH, BoardItemFactory::TILE_PREFAB_PATH,
                              BoardItemFactory::BOARDSPACE_PREFAB_PATH};
    int kindsChecked = 0;
    for (const char* family : families) {
        for (int bit = 0; bit < 31; ++bit) {
            const auto type = static_cast<BoardItemType>(1 << bit);
            const std::string itemPath = BoardItemFactory::TemplatePathFor(family, type);
            if (!engine::Resources::HasTemplate(itemPath))
                continue;
            SCOPED_TRACE(itemPath);
            engine::GameObject* item = engine::Resources::Instantiate(itemPath);
            const std::string visualPath =
                std::string(family) + item->GetComponent<BoardItem>()->boardItemVisualsPrefabName;
            engine::GameObject::DestroyImmediate(item);
            ASSERT_TRUE(engine::Resources::HasTemplate(visualPath)) << visualPath;
            engine::GameObject* visualObject = engine::Resources::Instantiate(visualPath);
            auto* visual = visualObject->GetComponent<BoardItemVisual>();
            std::vector<std::string> paths;
            if (engine::SpriteRenderer* renderer = visual->DisplaySprite())
                paths.push_back(renderer->GetSprite().texturePath);
            if (auto* meteor = dynamic_cast<MeteorDizVisual*>(visual)) {
                for (const engine::Sprite* sprite :
                     {&meteor->horizontalSprite, &meteor->verticalSprite, &meteor->crossSprite}) {
                    if (!sprite->IsEmpty())
                        paths.push_back(sprite->texturePath);
                }
            }
            for (const std::string& path : paths) {
                if (!path.empty()) {
                    EXPECT_TRUE(IsShipped(path)) << path;
                }
            }
            engine::GameObject::DestroyImmediate(visualObject);
            ++kindsChecked;
        }
    }
    // Every diz, tile and space kind of the game has a template.
    EXPECT_EQ(kindsChecked, 20);
}

}  // namespace
