/*
 * Builds the XML text of a toast and works out when it would fire, then returns both to the caller
 * without passing them on. SetNotification hands its texts to ToastDocument and pairs the result
 * with a time counted from the wall clock.
 */
#include "wsa/desktop/NotificationHelper_WSA.h"

#include <pugixml.hpp>

#include <chrono>
#include <sstream>

namespace tessivo {

std::string NotificationHelper_WSA::ToastDocument(const std::string& title, const std::string& text, const std::string& launch,
                                                  const std::string& imageName)
{
    pugi::xml_document doc;
    pugi::xml_node toast = doc.append_child("toast");
    toast.append_attribute("launch") = launch.c_str();
    pugi::xml_node binding = toast.append_child("visual").append_child("binding");
    binding.append_attribute("template") = "ToastGeneric";
    // Order matters: ToastGeneric takes the first text element as the title and the next as the
    // body.
    binding.append_child("text").text() = title.c_str();
    binding.append_child("text").text() = text.c_str();
    pugi::xml_node image = binding.append_child("image");
    image.append_attribute("placement") = "hero";
    image.append_attribute("src") = ("ms-appx:///Assets/" + imageName).c_str();
    std::ostringstream out;
    // Raw output adds no indentation or line breaks, and attribute values stand in single quotes.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_attribute_single_quote);
    return out.str();
}

NotificationHelper_WSA::Toast NotificationHelper_WSA::SetNotification(const std::string& mTitle, const std::string& mText,
                                                                       const std::string& mIntentData, const std::string& imageName,
                                                                       int mFireTimeToAddInMinutes, int)
{
    const WallClock* clock = Locator::Find<WallClock>();
    // With no clock registered the fallback is read, so a fire time comes back either way.
    const WallClock::TimePoint now = (clock ? *clock : WallClock::Fallback()).Now();
    return { ToastDocument(mTitle, mText, mIntentData, imageName), now + std::chrono::minutes(mFireTimeToAddInMinutes) };
}

const PropertyTable& NotificationHelper_WSA::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
