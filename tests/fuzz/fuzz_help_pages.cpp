// Writes the input as the help topics "faq/faq.json" where a downloaded asset of that path lies,
// ahead of the packaged one, and opens the help screen in a running scene: it reads the topics and
// fills its list. Then every shown topic's cell is touched (a topic with a page opens its popup,
// which is closed again) under each category filter. Everything is reset after every input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/FaqMenuLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr int kCellsTouched = 8;
constexpr float kFrameSeconds = 0.25f;

void writeTopics(const std::string& downloads, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(downloads + "/faq");
    std::ofstream file(downloads + "/" + FaqMenuLayer::kFaqFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void touchShownTopics(FaqMenuLayer* screen) {
    engine::TableView* table = screen->getTableView();
    if (table == nullptr) return;
    const ssize_t cells = screen->numberOfCellsInTableView(table);
    for (ssize_t index = 0; index < cells && index < kCellsTouched; ++index) {
        if (engine::TableViewCell* cell = table->cellAtIndex(index)) screen->tableCellTouched(table, cell);
        screen->closePopup();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string downloads = files->getWritablePath() + "assets";
    writeTopics(downloads, data, size);
    files->setSearchPaths({downloads, KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    engine::Director* director = engine::Director::getInstance();
    QVScene* scene = QVScene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    if (auto* screen = dynamic_cast<FaqMenuLayer*>(kiv::createNodeFromCCB(LayoutNames::FaqMenuLayer))) {
        scene->addChild(screen);
        for (int category = FaqInfo::kCategoryAll; category <= FaqInfo::kCategoryGuild; ++category) {
            screen->setFilter(category);
            if (screen->getTableView() != nullptr) screen->getTableView()->reloadData();
            touchShownTopics(screen);
            director->mainLoop(kFrameSeconds);
        }
        screen->removeFromParent();
    }
    director->mainLoop(0);
    kivfuzz::endInput();
    return 0;
}
