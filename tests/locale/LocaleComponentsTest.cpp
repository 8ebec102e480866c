/*
 * Checks how labels and pictures follow the chosen language, both through the
 * LocalizationExtention helpers and through components attached to an object. The fixture's
 * manager reads the English and German tables written in SetUp; Switch changes the language and
 * lets it settle before a test looks at the result. Several tests deactivate an object first,
 * because the components act on being enabled and miss language changes while hidden.
 */
#include "LocaleFixture.h"

#include "core/LogCapture.h"
#include "engine/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "locale/LocaleComponents.h"
#include "locale/LocaleImage.h"
#include "locale/LocaleText_uGUI.h"
#include "locale/Locale_FormattedText.h"
#include "locale/ManageFontType.h"
#include "locale/LocalizationExtention.h"

namespace tessivo::test {
namespace {

class LocaleComponentsTest : public LocaleFixture {
protected:
    void SetUp() override
    {
        // The tables must exist before Make. "@" marks a text that is meant to be blank, and
        // txtOnlyEnglish is left out of the German table to force the fall back to English.
        WriteTable("EN", R"(<string name="txtHello">Hello</string><string name="txtBlank">@</string>
            <string name="txtScore">Score: ###, best ###</string><string name="txtOnlyEnglish">Only English</string>)");
        WriteTable("DE", R"(<string name="txtHello">Hallo</string><string name="txtBlank">@</string>
            <string name="txtScore">Punkte: ###, Rekord ###</string>)");
        Make();
        Settle();
    }
    void Switch(const std::string& language)
    {
        manager->ChangeLocale(language);
        Settle();
    }
};

TEST_F(LocaleComponentsTest, HelpersNeverBlankALabel)
{
    Text* label = Label("before");
    auto* follower = label->Owner().AddComponent<LocaleText_uGUI>();
    follower->txtID = "txtHello";

    LocalizationExtention::setTextWithID(label, "txtNope");
    EXPECT_EQ(label->GetText(), "before");
    EXPECT_EQ(follower->txtID, "txtHello"); // an unknown id is not remembered
    LocalizationExtention::setTextWithID(label, "txtBlank");
    EXPECT_EQ(label->GetText(), "");
    EXPECT_EQ(follower->txtID, "txtBlank");

    auto* mesh = scene.CreateObject("Mesh")->AddComponent<TextMesh>();
    LocalizationExtention::setTextWithID(mesh, "txtBlank");
    EXPECT_EQ(mesh->GetText(), "@"); // no empty-label rule for text meshes

    Switch("German");
    // Capturing starts after the switch, so only the two calls below can add lines. Both need the
    // English text, but the missing id is reported once.
    LogCapture log;
    LocalizationExtention::setTextWithID(label, "txtOnlyEnglish");
    LocalizationExtention::setTextWithID(label, "txtOnlyEnglish");
    EXPECT_EQ(label->GetText(), "Only English");
    int reported = 0;
    for (const auto& line : log.Lines())
        reported += line.text.find("txtOnlyEnglish") != std::string::npos;
    EXPECT_EQ(reported, 1);

    // The replacements run in order, each on the result of the one before. "Punkte: ###, Rekord
    // ###" first becomes "Punkte: 12, Rekord 12", both marks being filled, and only then does
    // "Rekord 12" exist for the second to turn into "neu".
    const TextFormation score("###", "12"), best("Rekord 12", "neu");
    LocalizationExtention::setFormattedTextWithID(label, "txtScore", score, &best);
    EXPECT_EQ(label->GetText(), "Punkte: 12, neu");
}

TEST_F(LocaleComponentsTest, LabelsFollowTheLanguageWhileEnabled)
{
    Switch("German");
    Text* shown = Label("Hello"); // a template that gives the English text, not the id
    // Inactive while the component is added, so it first runs on being enabled. No txtID is set:
    // it has to find the id from the English text "Hello".
    shown->Owner().SetActive(false);
    shown->Owner().AddComponent<LocaleText_uGUI>();
    shown->Owner().SetActive(true);
    EXPECT_EQ(shown->GetText(), "Hallo");

    Text* hidden = Label("Hello");
    hidden->Owner().AddComponent<LocaleText_uGUI>()->txtID = "txtHello";
    hidden->Owner().SetActive(false);
    // The hidden label was already German when it was switched off, so it keeps "Hallo" through
    // this change and catches up when enabled.
    Switch("English");
    EXPECT_EQ(shown->GetText(), "Hello");
    EXPECT_EQ(hidden->GetText(), "Hallo"); // not listening while hidden
    hidden->Owner().SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Hello");
}

TEST_F(LocaleComponentsTest, HindiKeepsTheFontToGiveBackAndArabicReadsFromTheRight)
{
    Text* label = Label("Hello");
    label->SetFont("bold");
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->Owner().AddComponent<LocaleText_uGUI>()->txtID = "txtHello";

    Switch("Hindi");
    label->SetFont("default"); // whatever the Hindi texts are set in
    // The label now carries "default", but a second switch to Hindi must not take that as the font
    // to give back. The "bold" from before the first switch has to survive, or Arabic would get
    // "default".
    Switch("Hindi");
    Switch("Arabic");
    EXPECT_EQ(label->Font(), "bold");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);
    EXPECT_EQ(label->GetText(), "مرحبا");
    Switch("English");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleLeft);
}

TEST_F(LocaleComponentsTest, FormattedLabelSetWhileHiddenShowsWhenShown)
{
    Text* label = Label("", false);
    auto* formatted = label->Owner().AddComponent<Locale_FormattedText>();
    // The value is kept while the label is hidden and written when it is shown. It fills both
    // marks, giving "Score: 7, best 7".
    LocalizationExtention::setTextWithkey(label, "txtScore", "7", "###");
    EXPECT_EQ(label->GetText(), "");
    label->Owner().SetActive(true);
    scene.Frame(1.0 / 60); // started
    EXPECT_EQ(label->GetText(), "Score: 7, best 7");

    label->Owner().SetActive(false);
    LocalizationExtention::setTextWithkey(label, "txtScore", "9", "###");
    // No frame is run this time: the component has already started, so enabling alone brings up
    // the new value.
    label->Owner().SetActive(true);
    EXPECT_EQ(label->GetText(), "Score: 9, best 9");
    Switch("German");
    EXPECT_EQ(label->GetText(), "Punkte: 9, Rekord 9");
    LocalizationExtention::setTextWithkey(formatted, "txtHello", "", "");
    EXPECT_EQ(label->GetText(), "Hallo");
}

TEST_F(LocaleComponentsTest, PicturesSwapOnlyWhenTheLanguageHasOne)
{
    // The name is the folder, the imageID and the language code joined: "Logo", "title" and "DE".
    // No English picture is registered here, so the plain "title" stays until the switch to
    // German.
    Sprites::Register({ .name = "Logo/title_DE", .width = 300, .height = 80 });
    GameObject* object = scene.CreateObject("Logo");
    // Kept inactive until the fields are set, so that enabling finds the id and folder filled in.
    object->SetActive(false);
    auto* image = object->AddComponent<Image>();
    image->SetSprite("title");
    auto* localised = object->AddComponent<LocaleImage>();
    localised->imageID = "title";
    localised->loadFolderName = "Logo";
    localised->doOverrideNativeSize = true;
    object->SetActive(true);
    EXPECT_EQ(image->Sprite(), "title");
    Switch("German");
    EXPECT_EQ(image->Sprite(), "Logo/title_DE");
    // With doOverrideNativeSize set, the rectangle takes the new picture's registered width.
    EXPECT_EQ(image->Rect().SizeDelta().x, 300);
    Switch("ChineseSimplified");
    EXPECT_EQ(image->Sprite(), "Logo/title_DE"); // none for Chinese: it keeps the German one
}

} // namespace
} // namespace tessivo
