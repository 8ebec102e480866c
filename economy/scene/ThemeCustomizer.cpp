/*
 * Gives one element of the game screen its picture or colour from the current theme's look. The
 * element's ID picks a row of a fixed table, the row says which field of GameplayTheme to read and
 * how to apply it, and Repaint puts the value on the owner's Image or Text. OnEnable, the routine
 * begun in Start and the theme event all lead to Repaint, which works everything out anew and so
 * can run as often as needed.
 */
#include "economy/scene/ThemeCustomizer.h"

#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"

namespace tessivo {

namespace {

// How a row's value reaches the element. Picture, ImageColour, TextColour and Outline read the
// field the row points to, while BestScore and BirdOrFlower choose their fields inside Repaint.
enum class Paint { Picture, ImageColour, TextColour, BestScore, Outline, BirdOrFlower };

// Holds pointers to members, not values, so one constant table serves every look. A Picture row
// must fill picture, and an ImageColour, TextColour or Outline row must fill colour, because
// Repaint follows them without a null test.
struct Action {
    const char* id;
    Paint paint;
    std::string GameplayTheme::* picture = nullptr;
    Color GameplayTheme::* colour = nullptr;
};

// The first identifier equal to the element's ID acts.
const Action kActions[] = {
    { "GameplayBG", Paint::Picture, &GameplayTheme::bg_Image },
    { "PauseBtn", Paint::Picture, &GameplayTheme::pauseBtn },
    { "ScoreBG", Paint::Picture, &GameplayTheme::scoreBG_Image },
    { "BestScoreBG", Paint::Picture, &GameplayTheme::bestScoreBG_Image },
    { "Trophy", Paint::Picture, &GameplayTheme::trophy_Image },
    { "Multiplier_Disable", Paint::Picture, &GameplayTheme::multiplier_disable },
    { "Multiplier_Enable", Paint::Picture, &GameplayTheme::multiplier_enable },
    { "RotateGift", Paint::Picture, &GameplayTheme::giftIcon_Rotate },
    { "BombGift", Paint::Picture, &GameplayTheme::giftIcon_Bomb },
    { "defaultblock_Square", Paint::Picture, &GameplayTheme::img_Block_Square },
    { "defaultblock_Hexa", Paint::Picture, &GameplayTheme::img_Block_Hexa },
    { "BoardBG", Paint::Picture, &GameplayTheme::board_BG_Squre },
    { "BlockBG", Paint::Picture, &GameplayTheme::bottomBlock_BG },
    { "BlockRotate", Paint::Picture, &GameplayTheme::bottomBlock_Rotate },
    { "BlockRotateDisable", Paint::Picture, &GameplayTheme::bottomBlock_Rotate_Disable },
    { "BlockRotateBG", Paint::Picture, &GameplayTheme::bottomBlock_RotateBG },
    { "BlockRotateCountBG", Paint::Picture, &GameplayTheme::bottomBlock_CountBG },
    { "BlockRotatePlus", Paint::Picture, &GameplayTheme::bottomBlock_Plus },
    { "SpareBlockBG", Paint::Picture, &GameplayTheme::spareBlock_BG },
    { "PowerBG", Paint::Picture, &GameplayTheme::powerBG_Image },
    { "ComboBG", Paint::Picture, &GameplayTheme::comboPowerBG_Image },
    { "BorderColor", Paint::ImageColour, nullptr, &GameplayTheme::borderColor },
    { "ScoreTextColor", Paint::TextColour, nullptr, &GameplayTheme::scoreTextColor },
    { "BestScoreTextColor", Paint::BestScore, nullptr, &GameplayTheme::bestscoreTextColor },
    { "FreeOutlineColor", Paint::Outline, nullptr, &GameplayTheme::freeOutlineTextColor },
    { "GiftPowerBG", Paint::Picture, &GameplayTheme::powerbar_BG },
    { "GiftDisableBar", Paint::Picture, &GameplayTheme::giftbar_disable },
    { "GiftBar_bomb", Paint::Picture, &GameplayTheme::giftbar_enable_bomb },
    { "GiftBar_rotate", Paint::Picture, &GameplayTheme::giftbar_enable_rotate },
    { "bird_flower_icon", Paint::BirdOrFlower },
    { "LevelUp_bg", Paint::Picture, &GameplayTheme::goalbar_disable },
    { "ScoreToAchieve", Paint::Picture, &GameplayTheme::goalToAchieve_bg },
    { "ScoreAchieved", Paint::Picture, &GameplayTheme::goalAchieved_bg },
};

// The theme whose best-score outline is always white.
constexpr int kWhiteOutlineTheme = 7;

void SetPicture(GameObject& owner, const std::string& picture)
{
    // An empty name is a board look left empty (a bad entry): keep the look.
    if (Image* image = owner.GetComponent<Image>(); image && !picture.empty())
        image->SetSprite(picture);
}

void SetOutline(Text& text, Color colour)
{
    // Only a text drawn with an outline has one to colour.
    if (text.OutlineWidth() > 0)
        text.SetOutlineColor(colour);
}

} // namespace

void ThemeCustomizer::OnEnable()
{
    // OnDisable drops this connection, so a theme changed while the element is disabled goes
    // unnoticed; the Repaint that follows catches up with it.
    m_connections.Add(CustomizeShopEvents::OnThemeChanged, [this] { Repaint(); });
    Repaint();
}

void ThemeCustomizer::Start()
{
    // Once more after the first frame, when every part of the screen has been set up.
    StartRoutine("RepaintAfterFirstFrame", [](ThemeCustomizer* self) -> Routine {
        // The component comes in as a parameter because a coroutine keeps its parameters in its
        // own frame. A captured this would live in the lambda object, which is gone by the time
        // the routine resumes.
        co_await Wait::NextFrame();
        self->Repaint();
    }(this));
}

void ThemeCustomizer::OnDisable() { m_connections.Clear(); }

void ThemeCustomizer::Repaint()
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return; // no board looks without the profile
    // Position 1 stands in until the user data is there. It is a zero-based index into
    // ThemeDataList, and currentThemeId records it even when nothing gets painted below.
    const int position = profile->_UserProfileData ? profile->CurrentItem(CustomiseKind::Theme) : 1;
    currentThemeId = position;
    const Action* action = nullptr;
    for (const Action& a : kActions)
        if (ID == a.id) {
            action = &a;
            break;
        }
    const auto& looks = profile->gameplayThemeData.ThemeDataList;
    // With 5 looks, positions 0 to 4 paint; any other position, or an ID that is not in the table,
    // leaves the element as it is.
    if (!action || position < 0 || position >= static_cast<int>(looks.size()))
        return;
    const GameplayTheme& look = looks[position];
    GameObject& owner = Owner();
    switch (action->paint) {
    case Paint::Picture:
        SetPicture(owner, look.*(action->picture));
        break;
    case Paint::ImageColour:
        if (Image* image = owner.GetComponent<Image>())
            image->SetColor(look.*(action->colour));
        break;
    case Paint::TextColour:
        if (Text* text = owner.GetComponent<Text>())
            text->SetColor(look.*(action->colour));
        break;
    case Paint::BestScore:
        if (Text* text = owner.GetComponent<Text>()) {
            // The outline comes from scoreTextOutlineColor, a field the row does not name, except
            // at position 7, where it is white. SetOutline passes over a text drawn without one.
            text->SetColor(look.bestscoreTextColor);
            SetOutline(*text, position == kWhiteOutlineTheme ? Color::White() : look.scoreTextOutlineColor);
        }
        break;
    case Paint::Outline:
        if (Text* text = owner.GetComponent<Text>())
            SetOutline(*text, look.*(action->colour));
        break;
    case Paint::BirdOrFlower:
        // The goal picture follows the game mode as well as the theme. In a mode other than these
        // two the element keeps the picture it has.
        if (profile->thisMode == GameMode::ClassicSquare)
            SetPicture(owner, look.goalBird_icon);
        else if (profile->thisMode == GameMode::ClassicHexa)
            SetPicture(owner, look.goalFlower_icon);
        break;
    }
}

const PropertyTable& ThemeCustomizer::Properties()
{
    using P = PropertyOf<ThemeCustomizer>;
    // Built on the first call and shared by all instances. currentThemeId is left out because
    // Repaint derives it.
    static const PropertyTable table { P::Field("ID", &ThemeCustomizer::ID) };
    return table;
}

} // namespace tessivo
