#pragma once

#include <string>

// One help topic of "faq/faq.json". Index 0 marks an entry shown with the beginner mark that
// opens no page; any other index numbers the topic within its category.
struct FaqInfo {
    // The category filter of the help screen: every topic, or one category.
    enum Category : int { kCategoryAll = 0, kCategoryBattle = 1, kCategoryUnit = 2, kCategoryGuild = 3 };

    int index = 0;
    std::string title;
    int category = 0;
};
