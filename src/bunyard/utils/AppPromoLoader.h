#pragma once
// The cross-promotion loader of the menu. Made once by the services facade at start-up with the
// facade, the game's SKU text and the platform word; it loads and shows nothing until the menu
// drives it.

#include <string>

namespace bunyard {

class APIHelper;

class AppPromoLoader {
public:
    AppPromoLoader(APIHelper* apiHelper, std::string gameSKU, std::string platformWord)
        : apiHelper(apiHelper), gameSKU(std::move(gameSKU)), platformWord(std::move(platformWord)), isSetup(true) {}

    APIHelper* apiHelper = nullptr;
    std::string gameSKU;
    std::string platformWord;
    bool isSetup = false;
};

}  // namespace bunyard
