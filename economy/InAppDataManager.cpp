/*
 * Loads an XML list of store offers into a vector and looks entries up by id or position.
 * GetInAppData has InitInAppXML parse the resource, then passes each element to GetSKUOfferData,
 * which reads it through AttributeReader. A missing or malformed attribute becomes empty text or 0
 * and the entry stays, so positions hold. Look-ups return pointers into InAppData, which stop
 * being valid if that vector is changed.
 */
#include "economy/InAppDataManager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <pugixml.hpp>

#include <charconv>
#include <set>

namespace tessivo {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole trimmed text must be one number, so "12a", "1.5" and values too large for long long
// are refused. The plus sign is removed first because from_chars does not accept one. On failure
// out may already have been written, 12 in the case of "12a", so callers must test the result.
bool ParseWhole(std::string_view text, long long& out)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc {} && end == text.data() + text.size();
}

// Reads one attribute, logging one that is missing; positions never shift for it.
class AttributeReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    AttributeReader(const pugi::xml_node& node, const std::string& source)
        : m_node(node)
        , m_source(source)
    {
    }

    std::string Text(const char* name) const
    {
        const pugi::xml_attribute attribute = m_node.attribute(name);
        if (!attribute)
            Log::Warning(m_source, ": <", m_node.name(), " sku=\"", m_node.attribute("sku").value(), "\"> has no ", name,
                         "; read as empty");
        return attribute.value();
    }

    int Integer(const char* name) const
    {
        long long value = 0;
        const std::string text = Text(name);
        // Parsing into a wider type first lets a value such as 3000000000 be caught and read as 0
        // instead of wrapping round.
        if (!ParseWhole(text, value) || value < INT32_MIN || value > INT32_MAX)
            return 0;
        return static_cast<int>(value);
    }

private:
    const pugi::xml_node& m_node;
    const std::string& m_source;
};

} // namespace

InAppDataManager::InAppDataManager(std::string resourceName)
    : m_resource(std::move(resourceName))
{
}

InAppDataManager::~InAppDataManager() = default;

InAppDataManager* InAppDataManager::instance()
{
    // A provided manager is returned as it is; loading its list is left to whoever provided it.
    if (InAppDataManager* provided = Locator::Find<InAppDataManager>())
        return provided;
    static InAppDataManager app;
    // Runs on every call but returns early once the list is filled. After a failed load the next
    // call tries again.
    app.GetInAppData();
    return &app;
}

void InAppDataManager::InitInAppXML()
{
    if (xDoc_InAppData)
        return;
    auto text = Locator::Get<Resources>().LoadText(m_resource);
    if (!text) {
        Log::Error("offer catalogue ", m_resource, " is missing; no offers");
        return;
    }
    auto document = std::make_shared<pugi::xml_document>();
    if (auto result = document->load_buffer(text->data(), text->size()); !result) {
        Log::Error("offer catalogue ", m_resource, " cannot be read (", result.description(), "); no offers");
        return;
    }
    // Set only after a successful parse, so a null pointer means there is no usable document.
    xDoc_InAppData = std::move(document);
}

void InAppDataManager::GetInAppData()
{
    InitInAppXML();
    if (!InAppData.empty() || !xDoc_InAppData)
        return;
    std::set<std::string, std::less<>> seen;
    // The query finds descendants of the root element, not the root itself.
    for (const pugi::xpath_node& found : xDoc_InAppData->select_nodes("/*//skudetail")) {
        std::unique_ptr<SkuData> entry = GetSKUOfferData(found.node(), m_resource);
        // A repeated id is still added below, since leaving it out would shift the positions after
        // it. The size logged here is the position the entry is about to take.
        if (!seen.insert(entry->sku).second)
            Log::Warning(m_resource, ": sku \"", entry->sku, "\" at position ", InAppData.size(),
                         " repeats an earlier one; a look-up by id finds the first");
        InAppData.push_back(std::move(*entry));
    }
}

std::unique_ptr<SkuData> InAppDataManager::GetSKUOfferData(const pugi::xml_node& skudetail, const std::string& source)
{
    if (!skudetail)
        return nullptr;
    const AttributeReader read(skudetail, source);
    std::vector<PurchaseRewards> rewards;
    for (const pugi::xml_node& line : skudetail.children("reward")) {
        const AttributeReader readLine(line, source);
        rewards.emplace_back(readLine.Text("rewardtype"), readLine.Integer("reward"));
    }
    // The dollar sign is added even when actualprice is missing, which leaves "$" alone. C++ does
    // not fix the order in which these arguments are evaluated, so warnings for one entry may come
    // in any order.
    return std::make_unique<SkuData>(read.Text("sku"), read.Text("currancyCode"), read.Text("price"), read.Integer("iscosumable"),
        read.Integer("id"), read.Text("rewardtext"), read.Text("description"), 0.0f, std::move(rewards), read.Text("baseprice"),
        read.Integer("discount"), "$" + read.Text("actualprice"));
}

const SkuData* InAppDataManager::GetSkuDataForKey(std::string_view sku) const
{
    for (const SkuData& entry : InAppData) {
        if (entry.sku == sku)
            return &entry;
    }
    return nullptr;
}

const SkuData* InAppDataManager::At(int position) const
{
    if (position < 0 || position >= static_cast<int>(InAppData.size()))
        return nullptr;
    return &InAppData[static_cast<std::size_t>(position)];
}

std::string GroupedWholeNumber(std::string_view text)
{
    long long value = 0;
    if (!ParseWhole(text, value))
        return std::string(text);
    // Negating the lowest long long would overflow, so one is added before the sign change and
    // again, unsigned, after it: -1200 becomes 1199 and then 1200.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

} // namespace tessivo
