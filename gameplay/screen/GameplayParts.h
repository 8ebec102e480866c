#pragma once

#include "core/Handle.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/Gameplay.h"

#include <array>
#include <string>

namespace tessivo {

// The parts of the game screen's template the controller works with, found
// once by their paths.
struct Gameplay::Parts {
    Ref<Canvas> canvas;
    Ref<RectTransform> boardArea;      // GridPieceContainer: the rectangle the board fits
    Ref<RectTransform> boardContainer; // GridBoardContianer: scaled to the area
    Ref<RectTransform> boardSlide;     // slides the board in
    Ref<GameObject> boardRoot;         // GridBoardTransform: the cells, at the board's scale
    Ref<SquareGridManager> square;
    Ref<HexaGridManager> hexa;

    Ref<Button> pause;
    Ref<Text> score;      // the banked total
    Ref<Text> best;
    Ref<Text> bestLabel;
    Ref<GameObject> scoreTransform;
    Ref<Image> ring;      // the goal ring's fill
    Ref<RectTransform> ringMarker;
    Ref<Image> bird;      // the goal marker tokens fly to
    Ref<Text> progressCount;
    Ref<Text> goalText;
    Ref<GameObject> multiplierBar;
    Ref<Image> multiplierFill;
    Ref<GameObject> multiplierGlow;
    Ref<Text> multiplierLabel;

    Ref<RectTransform> bottom; // the tray
    Ref<RectTransform> power;  // powers and the spare slot
    std::array<Ref<GameObject>, 3> slots;
    std::array<Ref<GameObject>, 3> slotHighlight;
    std::array<Ref<Button>, 3> rotate;
    Ref<GameObject> spareContainer;
    Ref<GameObject> spareHighlight;
    Ref<GameObject> spareParent; // GridPiecesParent_Spare
    Ref<GameObject> rotateCounter, rotatePlus, bombCounter, bombPlus;
    Ref<Text> rotateCount, bombCount;

    Ref<GameObject> dragParent;
    Ref<GameObject> effects;
    Ref<GameObject> levelUp;
    Ref<Text> levelUpTitle;
    Ref<Text> levelUpNext;

    template <typename T>
    static T* At(GameObject& root, const std::string& path)
    {
        GameObject* o = root.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    static Parts Find(GameObject& root)
    {
        Parts p;
        if (Canvas* nearest = root.GetComponentInParent<Canvas>())
            p.canvas = nearest->RootCanvas();
        p.boardArea = At<RectTransform>(root, "GridPieceContainer");
        p.boardContainer = At<RectTransform>(root, "GridPieceContainer/GridBoardContianer");
        p.boardSlide = At<RectTransform>(root, "GridPieceContainer/GridBoardContianer/BoardSlide");
        p.boardRoot = root.Find("GridPieceContainer/GridBoardContianer/BoardSlide/GridBoardTransform");
        p.pause = At<Button>(root, "TopBar/btn_Pause");
        p.score = At<Text>(root, "TopBar/txt_Score");
        p.best = At<Text>(root, "TopBar/BestScore/txt_bestScore");
        p.bestLabel = At<Text>(root, "TopBar/BestScore/txt_bestLabel");
        p.scoreTransform = root.Find("TopBar/txt_Score/childTarget");
        p.ring = At<Image>(root, "TopBar/ScoreProgress/ScoreProgressBar");
        p.ringMarker = At<RectTransform>(root, "TopBar/ScoreProgress/ProgressBar_parent");
        p.bird = At<Image>(root, "TopBar/ScoreProgress/Bird");
        p.progressCount = At<Text>(root, "TopBar/ScoreProgress/DisplayScore/txt_Score");
        p.goalText = At<Text>(root, "TopBar/ScoreProgress/ScoreToAchive/txt_Score");
        p.multiplierBar = root.Find("TopBar/MultiplierBar");
        p.multiplierFill = At<Image>(root, "TopBar/MultiplierBar/Fill");
        p.multiplierGlow = root.Find("TopBar/MultiplierBar/multiPlierGlow");
        p.multiplierLabel = At<Text>(root, "TopBar/MultiplierBar/txt_Multiplier_2x");
        p.bottom = At<RectTransform>(root, "BottomContainer");
        p.power = At<RectTransform>(root, "PowerContainer");
        for (int i = 0; i < 3; ++i) {
            const std::string slot = "BottomContainer/img_block_bg_" + std::to_string(i);
            p.slots[i] = root.Find(slot);
            p.slotHighlight[i] = root.Find(slot + "/img_highlight");
            p.rotate[i] = At<Button>(root, slot + "/btn_Rotate");
        }
        p.spareContainer = root.Find("PowerContainer/SpareContainer");
        p.spareHighlight = root.Find("PowerContainer/SpareContainer/img_highlight");
        p.spareParent = root.Find("PowerContainer/SpareContainer/GridPiecesParent_Spare");
        p.rotateCounter = root.Find("PowerContainer/RotatePower/Counter");
        p.rotatePlus = root.Find("PowerContainer/RotatePower/Plus");
        p.rotateCount = At<Text>(root, "PowerContainer/RotatePower/Counter/txt_Count");
        p.bombCounter = root.Find("PowerContainer/BombPower/Counter");
        p.bombPlus = root.Find("PowerContainer/BombPower/Plus");
        p.bombCount = At<Text>(root, "PowerContainer/BombPower/Counter/txt_Count");
        p.dragParent = root.Find("GridDragParent");
        p.effects = root.Find("EffectsLayer");
        p.levelUp = root.Find("LevelUpContainer");
        p.levelUpTitle = At<Text>(root, "LevelUpContainer/Banner/txt_Title");
        p.levelUpNext = At<Text>(root, "LevelUpContainer/Banner/txt_Next");
        return p;
    }

    // The tray and the powers move up while a banner shows under them.
    void OnBannerAdsShowing(bool showing)
    {
        if (RectTransform* b = bottom.Get())
            b->SetAnchoredPosition({ b->AnchoredPosition().x, showing ? 110.0f : 50.0f });
        if (RectTransform* p = power.Get())
            p->SetAnchoredPosition({ p->AnchoredPosition().x, showing ? 0.0f : -25.0f });
    }

    void SetSpareHint(bool on)
    {
        if (GameObject* h = spareHighlight.Get())
            h->SetActive(on);
    }

    // Each power's count, or a "+" when none is left.
    void PowerCounterDisplayUpdate(int rotatePowers, int bombPowers)
    {
        auto show = [](const Ref<GameObject>& counter, const Ref<GameObject>& plus, const Ref<Text>& text, int count) {
            if (GameObject* c = counter.Get())
                c->SetActive(count > 0);
            if (GameObject* p = plus.Get())
                p->SetActive(count <= 0);
            if (Text* t = text.Get())
                t->SetText(std::to_string(count));
        };
        show(rotateCounter, rotatePlus, rotateCount, rotatePowers);
        show(bombCounter, bombPlus, bombCount, bombPowers);
    }
};

} // namespace tessivo
