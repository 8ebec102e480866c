#pragma once

#include "core/Math.h"

#include <string>
#include <variant>
#include <vector>

namespace tessivo {

// One board look: the game screen's pictures (sprite names) and text colours
// for one theme of the catalogue, at the same position.
struct GameplayTheme {
    std::string themeName;
    std::string bg_Image;
    std::string pauseBtn;
    std::string scoreBG_Image;
    std::string bestScoreBG_Image;
    std::string trophy_Image;
    std::string multiplier_disable;
    std::string multiplier_enable;
    std::string powerBG_Image;
    std::string comboPowerBG_Image;
    std::string giftIcon_Rotate;
    std::string giftIcon_Bomb;
    std::string img_Block_Square;
    std::string img_Block_Hexa;
    std::string board_BG_Squre;
    std::string bottomBlock_BG;
    std::string bottomBlock_Rotate;
    std::string bottomBlock_Rotate_Disable;
    std::string bottomBlock_RotateBG;
    std::string bottomBlock_CountBG;
    std::string bottomBlock_Plus;
    std::string spareBlock_BG;
    Color borderColor { 0, 0, 0, 0 };
    Color scoreTextColor { 1, 0.1098039f, 0.1098039f, 1 };
    Color bestscoreTextColor { 1, 0.1098039f, 0.1098039f, 1 };
    Color scoreTextOutlineColor { 1, 1, 1, 1 };
    Color freeOutlineTextColor { 0.61f, 0, 0.71f, 0.5f };
    std::string powerbar_BG;
    std::string giftbar_disable;
    std::string giftbar_enable_bomb;
    std::string giftbar_enable_rotate;
    std::string goalbar_disable;
    std::string goalBird_icon;
    std::string goalFlower_icon;
    std::string goalToAchieve_bg;
    std::string goalAchieved_bg;
    std::string score_tag;
    std::string bestscore_tag;

    // Every field once, in order, by the name the data file uses.
    struct Field {
        const char* name;
        std::variant<std::string GameplayTheme::*, Color GameplayTheme::*> member;
    };
    static const std::vector<Field>& Fields();
};

} // namespace tessivo
