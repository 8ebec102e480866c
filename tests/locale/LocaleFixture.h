#pragma once

#include "core/Files.h"
#include "core/Locator.h"
#include "core/RecordingAppServices.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessivo::test {

// A small language list (English, German, French, Finnish, simplified
// Chinese, Hindi, Arabic) with a table for each but Finnish, in a resource folder of the
// test's own, and a scene to put the manager in. The manager is made by the
// test, so it can set the device and the stored settings first.
class LocaleFixture : public ::testing::Test {
protected:
    LocaleFixture()
        : root(::testing::TempDir() + "tessivo-locale-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())
        , services(root + "/data")
        , resources(root + "/res")
    {
        std::filesystem::remove_all(root);
        Files::MakeDirectories(root + "/res/Locales");
        Write("Locale.xml", R"(<LocaleData>
  <Locale languageName="English" languageTitle="English" languageLocale="EN"/>
  <Locale languageName="German" languageTitle="Deutsch" languageLocale="DE"/>
  <Locale languageName="French" languageTitle="Français" languageLocale="FR" isAvailable="false"/>
  <Locale languageName="Finnish" languageTitle="Suomi" languageLocale="FI"/>
  <Locale languageName="ChineseSimplified" languageTitle="简体中文" languageLocale="ZHsi"/>
  <Locale languageName="Hindi" languageTitle="हिन्दी" languageLocale="HIN"/>
  <Locale languageName="Arabic" languageTitle="العربية" languageLocale="AR" languageType="RTL"/>
</LocaleData>)");
        WriteTable("EN", R"(<string name="txtHello">Hello</string><string name="txtScore">Score: ###, best ###</string>)");
        WriteTable("DE", R"(<string name="txtHello">Hallo</string><string name="txtScore">Punkte: ###, Rekord ###</string>)");
        WriteTable("FR", R"(<string name="txtHello">Bonjour</string>)");
        WriteTable("ZHSI", R"(<string name="txtHello">你好</string>)");
        WriteTable("HIN", R"(<string name="txtHello">नमस्ते</string>)");
        WriteTable("AR", R"(<string name="txtHello">مرحبا</string>)");
        provided.Provide<Scene>(scene).Provide<Settings>(settings).Provide<AppServices>(services).Provide<Resources>(resources);
        listener = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale& l) { events.push_back(l.languageName); });
    }

    void Write(const std::string& name, const std::string& text) { Files::WriteAtomically(root + "/res/" + name, text); }
    void WriteTable(const std::string& code, const std::string& body)
    {
        Write("Locales/strings-" + code + ".xml", "<resources>" + body + "</resources>");
        resources.ReleaseUnused();
    }

    LocaleManager& Make()
    {
        manager = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        return *manager;
    }
    // A label on its own object under a canvas-less root, active unless asked.
    Text* Label(const std::string& shown, bool active = true)
    {
        GameObject* object = scene.CreateObject("Label");
        object->SetActive(active);
        Text* text = object->AddComponent<Text>();
        text->SetText(shown);
        return text;
    }

    // Frames until every requested table is in place.
    void Settle()
    {
        for (int i = 0; i < 20 && manager->IsLoading(); ++i) {
            manager->WaitForLoad();
            scene.Frame(1.0 / 60);
        }
        ASSERT_FALSE(manager->IsLoading());
    }

    std::string root;
    Locator::Scope provided;
    RecordingAppServices services;
    Resources resources;
    Settings settings;
    Scene scene;
    LocaleManager* manager = nullptr;
    std::vector<std::string> events;
    Connection listener;
};

} // namespace tessivo::test
