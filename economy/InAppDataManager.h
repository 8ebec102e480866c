#pragma once

#include "economy/SkuData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace tessivo {

// The store's offers, read once per run from the resource "DataFiles/InAppData":
// every <skudetail> at any depth, in document order, with its direct <reward>
// children. The coin shop reads entries by position, the sales by product id.
// Nothing here changes a balance.
class InAppDataManager {
public:
    static constexpr const char* Resource = "DataFiles/InAppData";

    explicit InAppDataManager(std::string resourceName = Resource);
    ~InAppDataManager();

    // The one provided through the locator; without one, the app's own, made
    // and loaded on first use.
    static InAppDataManager* instance();

    // Loads the list; a second call changes nothing.
    void GetInAppData();
    // Parses the resource once and keeps the document.
    void InitInAppXML();
    // One offer; an element lacking an attribute reads it as empty text or 0 and is logged.
    static std::unique_ptr<SkuData> GetSKUOfferData(const pugi::xml_node& skudetail, const std::string& source = Resource);
    // The first entry with exactly this id, null when there is none.
    const SkuData* GetSkuDataForKey(std::string_view sku) const;
    // The entry at a position, null past the end of the list.
    const SkuData* At(int position) const;

    std::shared_ptr<pugi::xml_document> xDoc_InAppData;
    std::vector<SkuData> InAppData;
    std::string CurruncyCode = "Unknown";

private:
    std::string m_resource;
};

// A whole-number text with its thousands grouped ("1200" reads "1,200"); any
// other text comes back as written.
std::string GroupedWholeNumber(std::string_view text);

} // namespace tessivo
