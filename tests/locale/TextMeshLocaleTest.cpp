/*
 * Exercises the localisation of mesh texts: LocaleManager_Orbrin, made by its static init, and
 * LocaleText_Orbrin, which puts the text of an id on the TextMesh of the same object. The size
 * shown is the mesh's own font size times a factor of the language and the entry's ScaleFactor.
 * The manager hangs on static state, so the fixture resets the flag before each test and destroys
 * the instance after it.
 */
#include "LocaleFixture.h"

#include "core/SettingKeys.h"
#include "engine/TextMesh.h"
#include "locale/mesh/LocaleManager_Orbrin.h"
#include "locale/mesh/LocaleText_Orbrin.h"

namespace tessivo::test {
namespace {

class TextMeshLocaleTest : public LocaleFixture {
protected:
    TextMeshLocaleTest()
    {
        Write("Locales/Strings-DE.xml", R"(<resources><string name="txtTitle" ScaleFactor="1">Titel</string></resources>)");
        Write("Locales/Strings-EN.xml", R"(<resources><string name="txtTitle" ScaleFactor="1">Title</string>
            <string name="txtBig" ScaleFactor="1.25">Big</string><string name="txtLong" ScaleFactor="1">Supercalifragilistic is long</string>
            <string name="txtEmpty" ScaleFactor="2"></string></resources>)");
        // The flag is static and outlasts a test; left true, init would make no manager in the
        // next test's scene.
        provided.Set(LocaleManager_Orbrin::isInitialized, false);
    }
    // Runs before the base fixture's members go, so the scene still exists for the frame that
    // completes the destruction.
    ~TextMeshLocaleTest() override
    {
        if (auto* m = LocaleManager_Orbrin::instance())
            m->Owner().Destroy();
        scene.Frame(1.0 / 60);
    }
    TextMesh* Mesh(int fontSize, const std::string& id)
    {
        GameObject* object = scene.CreateObject("Mesh");
        // Kept inactive until font size and id are set, so the text component starts with both in
        // place.
        object->SetActive(false);
        auto* mesh = object->AddComponent<TextMesh>();
        mesh->SetFontSize(fontSize);
        object->AddComponent<LocaleText_Orbrin>()->TxtID = id;
        object->SetActive(true);
        return mesh;
    }
};

TEST_F(TextMeshLocaleTest, GermanDeviceStartsInGermanAtItsFontSize)
{
    services.systemLanguage = "German";
    LocaleManager_Orbrin::init();
    LocaleManager_Orbrin::init(); // once only
    auto* manager = LocaleManager_Orbrin::instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->currentLocale, LocaleManager_Orbrin::DE);
    EXPECT_EQ(settings.Get(setting::LastSelectedLanguage), LocaleManager_Orbrin::DE);
    TextMesh* title = Mesh(30, "txtTitle");
    EXPECT_EQ(title->GetText(), "Titel");
    // 30 × 0.8 = 24, with the entry's own factor at 1.
    EXPECT_EQ(title->FontSize(), 24); // 80 %

    manager->ChangeLocale(LocaleManager_Orbrin::MS);
    EXPECT_EQ(title->GetText(), ""); // Malay has no table here: the mesh is left empty
    std::vector<int> changes;
    Connection heard(LocaleManager_Orbrin::OnLocaleChangedEvent, [&](int l) { changes.push_back(l); });
    manager->ChangeToNextLocale();
    EXPECT_EQ(changes, std::vector<int> { LocaleManager_Orbrin::EN });
    EXPECT_EQ(title->GetText(), "Title");
    // Worked out from the original 30 and not from the 24 shown in German, so repeated switches do
    // not shrink the text.
    EXPECT_EQ(title->FontSize(), 30);
}

TEST_F(TextMeshLocaleTest, SizeFactorsRoundHalvesToEvenAndWrapsKeepALongFirstWord)
{
    LocaleManager_Orbrin::init();
    // 18 × 1.25 = 22.5 lies halfway and goes to the even 22; 20 × 1.25 is exactly 25.
    EXPECT_EQ(Mesh(18, "txtBig")->FontSize(), 22); // 22.5
    EXPECT_EQ(Mesh(20, "txtBig")->FontSize(), 25);

    TextMesh* mesh = Mesh(20, "");
    auto* text = mesh->Owner().GetComponent<LocaleText_Orbrin>();
    // Four characters fit into 50 (4 × 11 = 44), so each word gets a line of its own, and the
    // first is not pushed down by an empty line.
    text->SetLocaleTextID("txtLong", 50); // 11 units a character at size 20
    EXPECT_EQ(mesh->GetText(), "Supercalifragilistic \nis \nlong ");
    // A width of 0 turns wrapping off: the text stays on one line.
    text->SetLocaleFormattedString("### of ###", "###", "3", "txtBig", 0);
    EXPECT_EQ(mesh->GetText(), "3 of 3");
    EXPECT_EQ(mesh->FontSize(), 25); // the id's factor
    text->SetLocaleTextID("txtEmpty", 0);
    EXPECT_EQ(mesh->GetText(), "");

    EXPECT_EQ(LocaleManager_Orbrin::WrapBySpace("one two three", 2), "one two\nthree");
    EXPECT_EQ(LocaleManager_Orbrin::WrapBySpace("alone", 0), "alone");
}

} // namespace
} // namespace tessivo
