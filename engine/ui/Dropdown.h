#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tessivo {

// A caption with a list of options that opens below it when tapped.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct Option {
        std::string text;
        std::string sprite;
    };

    const std::vector<Option>& Options() const { return m_options; }
    void SetOptions(std::vector<Option> options);
    void AddOption(Option option);
    void ClearOptions();

    int Value() const { return m_value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* CaptionText() const { return m_caption.Get(Owner()); }
    void SetCaptionText(Text* t) { m_caption.Set(t); RefreshCaption(); }
    void SetCaptionTextPath(std::string path) { m_caption.SetPath(std::move(path)); }
    float ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(float h) { m_itemHeight = h; }

    // The expanded list's look: its sliced background (plain white when
    // empty) and its items' text colour (the caption's while transparent).
    std::string listSprite;
    Color itemColor = Color::Clear();

    // The expanded list: "Dropdown List" with one "Item N" button per option,
    // and a full-canvas "Blocker" behind it that closes it, both on the canvas
    // the dropdown is drawn with (its popup's own, when it has one), so they
    // show above it.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    GameObject* List() const { return m_list.Get(); }

    Event<int> OnValueChanged;

    void OnPointerClick(PointerEventData& e) override;

    static const PropertyTable& Properties();

protected:
    void OnDisable() override { Hide(); }

private:
    void Set(int v, bool notify);
    void RefreshCaption();

    std::vector<Option> m_options;
    int m_value = 0;
    float m_itemHeight = 60;
    mutable Link<Text> m_caption;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

} // namespace tessivo
