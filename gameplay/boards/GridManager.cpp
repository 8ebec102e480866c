/*
 * Builds a board's cells as screen objects and keeps one Piece for each, in the order of the
 * geometry's cells, so a cell index works for both. Colour changes go through ShowCell, which
 * keeps pictures, collider and tag in step. A blast runs as a routine: it repaints cells from the
 * rules and spawns tokens, then hands each token to Fly, whose callbacks deliver the points on
 * arrival. CreateGrid has to run before the cell calls have any effect, and ResetGrid cuts off the
 * routines and tokens of the game before. The square and hexagonal boards supply sprites, backdrop
 * and flight shape.
 */
#include "gameplay/boards/GridManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/rules/BoardState.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/RectTweens.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>

namespace tessivo {

namespace {
// The nine cell colours of our art, as particle and token tints.
const Color kColours[9] = {
    Color(0.91f, 0.31f, 0.36f), Color(0.95f, 0.61f, 0.24f), Color(0.96f, 0.82f, 0.30f),
    Color(0.36f, 0.76f, 0.44f), Color(0.18f, 0.72f, 0.67f), Color(0.25f, 0.56f, 0.90f),
    Color(0.42f, 0.39f, 0.85f), Color(0.70f, 0.37f, 0.83f), Color(0.95f, 0.48f, 0.71f),
};

// wear: puts the current look's applier on the picture before it first shows.
Image* AddImage(Scene& scene, GameObject& parent, const char* name, const std::string& sprite, bool active,
                const std::function<void(GameObject&)>& wear = {})
{
    // The object stays inactive until sprite and look are on it. Anchors from 0 to 1 with a zero
    // size delta stretch the picture over its parent, so it follows the cell's size.
    GameObject* o = scene.CreateObject(name, &parent);
    o->SetActive(false);
    auto& rect = RectOf(*o);
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    auto* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    if (wear)
        wear(*o);
    o->SetActive(active);
    return image;
}

// Takes the skin's own sprite when it has one, otherwise a default name built from the colour.
// Colours are clamped to 0..8: with an empty skin list, colour 4 and the prefix "Hexa0_" give
// "Hexa0_4".
std::string Pick(const std::vector<std::string>& skin, int colour, const char* fallbackPrefix)
{
    const int c = std::clamp(colour, 0, 8);
    if (c < static_cast<int>(skin.size()) && !skin[c].empty())
        return skin[c];
    return fallbackPrefix + std::to_string(c);
}

// Touches the object only when its state really changes, so callers can repeat a request freely.
void SetActive(const Ref<Image>& image, bool on)
{
    if (Image* i = image.Get())
        if (i->Owner().ActiveSelf() != on)
            i->Owner().SetActive(on);
}
} // namespace

// The board must sit under an object with a Gameplay, since the result is dereferenced at once.
Gameplay& GridManager::Controller() const { return *Owner().GetComponentInParent<Gameplay>(); }

void GridManager::CreateGrid(GameObject& boardRoot)
{
    // Has to come before m_root changes, because the reset destroys the children of the old root.
    ResetGrid();
    m_root = &boardRoot;
    BuildBackdrop(boardRoot);
    const BoardGeometry& g = Geometry();
    m_pieces.reserve(g.CellCount());
    for (int i = 0; i < g.CellCount(); ++i) {
        const CellInfo& info = g.Cell(i);
        // CellOf turns this name back into an index as id - 1, so the geometry must number cell i
        // as i + 1.
        GameObject* cell = GetScene().CreateObject(std::to_string(info.id), &boardRoot);
        auto& rect = RectOf(*cell);
        rect.SetSizeDelta(CellSize());
        rect.SetAnchoredPosition({ info.x, info.y });
        Piece p;
        p.pieceId = info.id;
        p.pieceObject = cell;
        const char* emptyLook = Kind() == BoardKind::Square ? "defaultblock_Square" : "defaultblock_Hexa";
        p.DefaultObject = AddImage(GetScene(), *cell, "DefaultObject", CellSprite(-1), true,
                                   [emptyLook](GameObject& o) { WearTheme(o, emptyLook); });
        p.PlacedObject = AddImage(GetScene(), *cell, "img_Placed", CellSprite(0), false, &WearSkin);
        p.highlighterImage = AddImage(GetScene(), *cell, "highlighterImage",
                                      Kind() == BoardKind::Square ? "cell_square_hover" : "cell_hexa_hover", false);
        p.bombHover = AddImage(GetScene(), *cell, "img_HoveringEffect",
                               Kind() == BoardKind::Square ? "cell_square_bomb" : "cell_hexa_bomb", false);
        auto* box = cell->AddComponent<BoxCollider2D>();
        box->SetSize(ColliderSize());
        box->SetStatic(true);
        p.collider = box;
        m_pieces.push_back(p);
    }
}

// Stops running blasts first, so none of them resumes on the pieces and tokens dropped below.
// Clearing the limit and bomb mode lets the next board start with plain contact rules.
void GridManager::ResetGrid()
{
    StopAllRoutines();
    ++m_generation; // points of the game before land nowhere
    for (Flying& f : m_flying)
        if (GameObject* t = f.token.Get())
            t->Destroy();
    m_flying.clear();
    m_tokensInFlight = 0;
    if (GameObject* root = m_root.Get())
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            root->Child(i)->Destroy();
    m_pieces.clear();
    m_bombArea.clear();
    m_marks.clear();
    m_takes.clear();
    m_limited = false;
    m_bombMode = false;
}

void GridManager::ShowCell(int cell, int colour)
{
    if (cell < 0 || cell >= static_cast<int>(m_pieces.size()))
        return;
    // Stored before UpdateCollider runs, which reads it to decide whether the cell is free.
    Piece& p = m_pieces[cell];
    p.placedBlockId = colour;
    const bool filled = colour >= 0;
    // An emptied cell keeps its last sprite, hidden; the next colour replaces it before the
    // picture is switched on.
    if (filled)
        if (Image* placed = p.PlacedObject.Get())
            placed->SetSprite(CellSprite(colour));
    SetActive(p.PlacedObject, filled);
    SetActive(p.DefaultObject, !filled);
    UpdateCollider(cell);
    if (GameObject* o = p.pieceObject.Get())
        o->SetTag(filled ? "placed" : "Untagged");
}

// Cells already showing the right colour are skipped, so this does not set their sprite again, for
// instance after a change of skin.
void GridManager::ShowBoard(const BoardState& board)
{
    for (int i = 0; i < board.CellCount() && i < static_cast<int>(m_pieces.size()); ++i)
        if (m_pieces[i].placedBlockId != board.Colour(i))
            ShowCell(i, board.Colour(i));
}

// Reads the whole object name as a number: "17" gives index 16, while "17a", "0" or a number past
// the last cell give -1. Comparing the collider itself then rejects a foreign object that happens
// to carry a cell's name.
int GridManager::CellOf(const BoxCollider2D& collider) const
{
    const std::string& name = collider.Owner().Name();
    int id = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size() || id < 1 || id > static_cast<int>(m_pieces.size()))
        return -1;
    return m_pieces[id - 1].collider.Get() == &collider ? id - 1 : -1;
}

Vec2 GridManager::CellWorldPosition(int cell) const
{
    if (cell < 0 || cell >= static_cast<int>(m_pieces.size()))
        return {};
    GameObject* o = m_pieces[cell].pieceObject.Get();
    return o ? RectOf(*o).WorldPosition() : Vec2 {};
}

// Replaces the earlier highlight rather than adding to it, so an empty list clears the board.
void GridManager::ShowHover(std::span<const int> cells)
{
    ResetHighlightingInBlocks();
    for (int c : cells)
        if (c >= 0 && c < static_cast<int>(m_pieces.size()))
            SetActive(m_pieces[c].highlighterImage, true);
}

void GridManager::ResetHighlightingInBlocks()
{
    for (Piece& p : m_pieces)
        SetActive(p.highlighterImage, false);
}

void GridManager::SetBombMode(bool on)
{
    m_bombMode = on;
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        UpdateCollider(static_cast<int>(i));
}

bool GridManager::TakesContacts(int cell) const
{
    // Without a limit the answer is true for whatever index is passed; the range is checked only
    // while a limit is on.
    return !m_limited || (cell >= 0 && cell < static_cast<int>(m_takes.size()) && m_takes[cell]);
}

void GridManager::UpdateCollider(int cell)
{
    // Only free cells take contacts, so only they can be snapped; a bomb finds filled ones too.
    const Piece& p = m_pieces[cell];
    // Bomb mode overrides both conditions, the tutorial limit included. Otherwise a filled cell is
    // off even when the limit lists it.
    const bool on = m_bombMode || (p.placedBlockId < 0 && TakesContacts(cell));
    if (BoxCollider2D* box = p.collider.Get())
        if (box->Enabled() != on)
            box->SetEnabled(on);
}

// Starts from all zeros, so a second call replaces the earlier selection. The colliders are
// updated last because they read the new table.
void GridManager::LimitContacts(std::span<const int> cells)
{
    m_limited = true;
    m_takes.assign(m_pieces.size(), 0);
    for (int c : cells)
        if (c >= 0 && c < static_cast<int>(m_takes.size()))
            m_takes[c] = 1;
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        UpdateCollider(static_cast<int>(i));
}

void GridManager::LiftContactLimit()
{
    m_limited = false;
    m_takes.clear();
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        UpdateCollider(static_cast<int>(i));
}

// Marks and the bomb area share the bombHover picture. An old mark inside the area now hovered
// therefore stays lit when the marks change.
void GridManager::ShowMarks(std::span<const int> cells)
{
    for (int c : m_marks)
        if (c >= 0 && c < static_cast<int>(m_pieces.size()) && std::find(m_bombArea.begin(), m_bombArea.end(), c) == m_bombArea.end())
            SetActive(m_pieces[c].bombHover, false);
    m_marks.clear();
    for (int c : cells)
        if (c >= 0 && c < static_cast<int>(m_pieces.size())) {
            SetActive(m_pieces[c].bombHover, true);
            m_marks.push_back(c);
        }
}

// The old area is cleared before the range check, which is how -1 ends up clearing it. The area is
// copied into m_bombArea so the same cells can be switched off later.
void GridManager::OnBombPowerHovereing(int cell)
{
    DisableBombHovering();
    if (cell < 0 || cell >= static_cast<int>(m_pieces.size()))
        return;
    const auto area = Geometry().BombArea(cell);
    m_bombArea.assign(area.begin(), area.end());
    for (int c : m_bombArea)
        if (c >= 0 && c < static_cast<int>(m_pieces.size()))
            SetActive(m_pieces[c].bombHover, true);
}

void GridManager::DisableBombHovering()
{
    for (int c : m_bombArea)
        if (c >= 0 && c < static_cast<int>(m_pieces.size()))
            SetActive(m_pieces[c].bombHover, false);
    m_bombArea.clear();
}

// Both pictures get the grey, the hidden one too, so a cell that changes between empty and filled
// keeps the same look.
void GridManager::SetGrey(float amount)
{
    for (Piece& p : m_pieces)
        for (const Ref<Image>& ref : { p.DefaultObject, p.PlacedObject })
            if (Image* image = ref.Get()) {
                image->SetMaterial(amount > 0 ? "Grey" : "");
                image->SetMaterialParam(amount);
            }
}

// The tokens are counted here, before the routine reaches its end-of-frame wait, so TokensInFlight
// covers them as soon as this returns.
void GridManager::BlastSimilarBlocks(const BlastTimeline& plan, bool bomb)
{
    m_tokensInFlight += static_cast<int>(plan.tokens.size());
    StartRoutine("BlastSimilarBlocks", Blast(plan, bomb));
}

// Takes the plan by value because the routine outlives the call and needs its own copy after each
// wait.
Routine GridManager::Blast(BlastTimeline plan, bool bomb)
{
    // The cells empty at the end of the frame of the move, so every group of
    // one placement was judged on the board as the block left it.
    co_await Wait::EndOfFrame();
    Gameplay& game = Controller();
    if (plan.bonusPoints > 0 || plan.bonusGoalReached)
        game.OnScoreUpdate(plan.bonusPoints, plan.bonusGoalReached);
    for (int i = 0; i < plan.blastSounds; ++i)
        game.PlaySound("blast_" + std::to_string(1 + game.Rules()->CosmeticRandom().Below(3)));

    // Earlier blasts may still have entries, and these stay until ResetGrid, so indices remain
    // valid. With 5 entries present, token 2 of this plan sits at index 7.
    const std::size_t first = m_flying.size();
    for (const TokenFlight& t : plan.tokens) {
        Flying flying;
        Piece& p = m_pieces[t.cell];
        GameObject* cell = p.pieceObject.Get();
        if (!cell) {
            // An empty entry keeps plan and list aligned; Fly finds no token there and only
            // delivers the points.
            m_flying.push_back(flying);
            continue;
        }
        if (GameObject* burst = game.SpawnParticle("Burst", *cell))
            if (auto* emitter = burst->GetComponentInChildren<ParticleEmitter>(true)) {
                const Color c = kColours[std::clamp(t.colour, 0, 8)];
                emitter->startColor = c;
                emitter->endColor = c.WithAlpha(0);
                emitter->seed = game.Rules()->CosmeticRandom().NextU64();
                emitter->Play();
            }
        GameObject* token = game.SpawnParticle("Token", *cell);
        if (token) {
            if (auto* image = token->GetComponent<Image>())
                image->SetSprite("token_" + std::to_string(std::clamp(t.colour, 0, 8)));
            auto& rect = RectOf(*token);
            // The negative x scale also serves as a flag: the start of the flight reads it back to
            // learn whether the token is mirrored.
            rect.SetLocalScale({ t.mirrored ? -1.0f : 1.0f, 1, 1 });
            // Dividing length by speed gives the drift's duration: a drift of (30, 40) is 50 units
            // long and at speed 100 takes 0.5 seconds. The speed must not be zero.
            const float distance = std::hypot(t.driftX, t.driftY);
            flying.drift = TweenTo(rect, "anchoredPosition", Vec2 { t.driftX, t.driftY }, distance / t.driftSpeed).SetEase(Ease::Linear);
            flying.token = token;
        }
        m_flying.push_back(flying);
        // What the rules emptied (a refill in this frame keeps its colour).
        ShowCell(t.cell, game.Rules()->Board().Colour(t.cell));
    }
    // Gift cells are only repainted from the rules here; they get no burst and no token.
    for (const GiftFlight& g : plan.gifts)
        ShowCell(g.cell, game.Rules()->Board().Colour(g.cell));

    co_await Wait::Seconds(BlastTimeline::WaitBeforeFlights(Kind()));
    // Start times in the plan include the wait just spent, so it is taken off. If the wait were
    // 0.5, a flight planned at 0.9 would get a delay of 0.4.
    const double wait = BlastTimeline::WaitBeforeFlights(Kind());
    for (std::size_t i = 0; i < plan.tokens.size(); ++i) {
        TokenFlight flight = plan.tokens[i];
        flight.flightStart -= wait;
        // Fly shows the label only when blast is 0 or more.
        if (bomb)
            flight.blast = -1; // no floating score for a bomb
        Fly(first + i, flight);
    }
}

// Schedules one token's flight and the delivery of its points. Either branch lowers the in-flight
// count and calls OnScoreUpdate once on completion, so the count taken in BlastSimilarBlocks runs
// back down.
void GridManager::Fly(std::size_t index, const TokenFlight& flight)
{
    Gameplay& game = Controller();
    GameObject* token = m_flying[index].token.Get();
    if (!token) {
        // Nothing to draw; the points still land on time.
        const int points = flight.points;
        const bool goal = flight.goalReached;
        // Captured by value to compare at landing time. ResetGrid raises the member and zeroes the
        // count, so a late call from an older game must neither lower the count nor score.
        const int generation = m_generation;
        GetScene().Tweens().DelayedCall(static_cast<float>(flight.flightStart + BlastTimeline::kFlightSeconds), [this, points, goal, generation] {
            if (generation != m_generation)
                return;
            --m_tokensInFlight;
            Controller().OnScoreUpdate(points, goal);
        }).SetTarget(Owner().Id());
        return;
    }
    // The callbacks run later, when the token may be gone; the reference then yields null where a
    // raw pointer would dangle.
    Ref<GameObject> tokenRef(token);
    const Vec2 bird = game.BirdWorldPosition();
    // The route is fixed now, from the token's present place, although the drift goes on until the
    // delayed flight starts.
    std::vector<Vec2> path = FlightPath(RectOf(*token).WorldPosition(), bird, flight.mirrored);
    const bool label = flight.blast >= 0;
    const int points = flight.points;
    const bool goal = flight.goalReached;
    RectTweens::WorldPath(RectOf(*token), std::move(path), static_cast<float>(BlastTimeline::kFlightSeconds))
        .SetEase(FlightEase())
        .SetDelay(static_cast<float>(flight.flightStart))
        .SetUnscaled()
        .OnStart([this, index, tokenRef, label, bird] {
            GameObject* t = tokenRef.Get();
            if (!t)
                return;
            Gameplay& game = Controller();
            // A drift still running would pull against the flight, since both move the token. The
            // square board stops the drifts of every entry in the list, older blasts included; the
            // hexagonal one stops just this token's.
            if (FirstFlightStopsAllDrifts()) {
                for (Flying& f : m_flying)
                    f.drift.Kill();
            } else {
                m_flying[index].drift.Kill();
            }
            // Read before the token moves to the effects layer, while its parent is still the
            // cell. The label goes under that same cell, so the token's anchored position fits it
            // unchanged.
            GameObject* cell = t->Parent();
            if (label && cell)
                if (GameObject* score = game.SpawnParticle("score_anim", *cell)) {
                    RectOf(*score).SetAnchoredPosition(RectOf(*t).AnchoredPosition());
                    const int stage = game.Rules()->Combo().multiplierBlocksStage();
                    // A stage of 0 counts as 1: a block score of 10 shows "+10" at stage 0 and
                    // "+30" at stage 3. This is only the label; the points scored come from the
                    // plan.
                    const int shown = game.Rules()->Score().blockScore() * (stage > 0 ? stage : 1);
                    if (auto* text = score->GetComponentInChildren<Text>(true))
                        text->SetText("+" + std::to_string(shown));
                }
            // Above the board and the top bar for the rest of the way.
            if (GameObject* layer = game.EffectsLayer()) {
                // Saved and put back around the change of parent, so the token does not jump.
                const Vec2 at = RectOf(*t).WorldPosition();
                t->SetParent(layer);
                RectOf(*t).SetWorldPosition(at);
            }
            OnFlightStart(*t, RectOf(*t).LocalScale().x < 0, bird);
        })
        .OnComplete([this, tokenRef, points, goal] {
            Gameplay& game = Controller();
            if (GameObject* bird = game.BirdTransform() ? &game.BirdTransform()->Owner() : nullptr)
                game.SpawnParticle("score_add", *bird);
            if (GameObject* t = tokenRef.Get())
                t->Destroy();
            game.PlaySound("collect_" + std::to_string(1 + m_collectSound));
            // Cycles through the sounds: after index 6 plays "collect_7", the next is "collect_1".
            // The position carries over between games, as ResetGrid leaves it alone.
            m_collectSound = (m_collectSound + 1) % kCollectSounds;
            // Lowered before the score call, so code reacting to the score no longer counts this
            // token.
            --m_tokensInFlight;
            game.OnScoreUpdate(points, goal);
        });
}

// The shop's appliers, by the names templates know them: the board links no part of the shop.
void GridManager::WearTheme(GameObject& object, const char* id) { ComponentRegistry::AddTo(object, "ThemeCustomizer", { { "ID", id } }); }

void GridManager::WearSkin(GameObject& object) { ComponentRegistry::AddTo(object, "BlockCustomizer"); }

// The square board.

std::string SquareGridManager::CellSprite(int colour) const
{
    if (colour < 0)
        return "cell_square_empty";
    // The gift has to be caught before Pick, which would clamp 9 to 8 and show an ordinary colour.
    return colour == 9 ? "Gift_9" : Pick(squareBlocksSprite, colour, "Square0_");
}

void SquareGridManager::BuildBackdrop(GameObject& boardRoot)
{
    GameObject* frame = GetScene().CreateObject("img_board_Bg", &boardRoot);
    RectOf(*frame).SetSizeDelta({ 836, 836 });
    frame->SetActive(false);
    auto* image = frame->AddComponent<Image>();
    image->SetSprite("board_frame_square");
    image->SetType(ImageType::Sliced);
    image->SetRaycastTarget(false);
    WearTheme(*frame, "BoardBG");
    frame->SetActive(true);
}

std::vector<Vec2> SquareGridManager::FlightPath(Vec2 from, Vec2 bird, bool mirrored) const
{
    // Out to the side first, then up in a curve to the goal marker.
    const float unit = Controller().WorldUnit();
    const float side = mirrored ? -1.0f : 1.0f;
    // The swing out stays on the screen, also from the outer columns.
    const float width = Controller().CanvasSize().x;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. On a canvas 50 wide both bounds are 30.
    auto onScreen = [width](float x) { return std::clamp(x, 30.0f, std::max(30.0f, width - 30.0f)); };
    // With unit 100 on a wide canvas, a token at (200, 400) and the marker at (500, 800) give
    // (250, 400), (300, 600), (500, 800). Mirrored, the first two x values are 150 and 100. The
    // marker's own position is not clamped.
    return { { onScreen(from.x + side * 0.5f * unit), from.y },
             { onScreen(from.x + side * 1.0f * unit), (from.y + bird.y) * 0.5f },
             bird };
}

Ease SquareGridManager::FlightEase() const { return Ease::InSine; }

// Tilts the token 50 degrees over the first half second, the sign following the side it swings to.
void SquareGridManager::OnFlightStart(GameObject& token, bool mirrored, Vec2 bird)
{
    TweenTo(RectOf(token), "rotation", mirrored ? -50.0f : 50.0f, 0.5f);
}

// The hexagonal board.

std::string HexaGridManager::CellSprite(int colour) const
{
    if (colour < 0)
        return "cell_hexa_empty";
    // As on the square board, the gift is handled ahead of the clamp in Pick.
    return colour == 9 ? "HexaGift_9" : Pick(hexBlocksSprite, colour, "Hexa0_");
}

void HexaGridManager::BuildBackdrop(GameObject& boardRoot)
{
    GameObject* frame = GetScene().CreateObject("BorderParent", &boardRoot);
    RectOf(*frame).SetSizeDelta({ 698, 824 });
    frame->SetActive(false);
    auto* image = frame->AddComponent<Image>();
    image->SetSprite("board_frame_hexa");
    image->SetColor(Color::Rgba8(0x2e, 0x33, 0x52)); // the frame is drawn in greys; this is the first theme's tint
    image->SetRaycastTarget(false);
    // The themes have no picture of this frame: they tint it.
    WearTheme(*frame, "BorderColor");
    frame->SetActive(true);
}

// A single waypoint sends the token straight to the marker, so mirroring plays no part in the
// route.
std::vector<Vec2> HexaGridManager::FlightPath(Vec2 from, Vec2 bird, bool) const { return { bird }; }

// Holds the token back longer than the square board's curve: at half time InQuart has covered
// about 6% of the way, InSine about 29%.
Ease HexaGridManager::FlightEase() const { return Ease::InQuart; }

} // namespace tessivo
