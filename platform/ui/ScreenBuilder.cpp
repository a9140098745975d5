#include "platform/ui/ScreenBuilder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EscapeControl.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerWording.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace sk {
namespace {

void Layout(const ElementDoc& d, RectTransform& rt) {
    rt.pivot = d.pivot;
    if (d.stretch) {
        rt.SetStretch({d.insets.x, d.insets.y}, {-d.insets.z, -d.insets.w});
        return;
    }
    rt.anchorMin = d.anchorMin;
    rt.anchorMax = d.anchorMax;
    rt.anchoredPosition = d.pos;
    rt.sizeDelta = d.size;
}

void Paint(const ElementDoc& d, Graphic& g) {
    g.color = d.color;
    if (d.raycast) g.raycastTarget = *d.raycast;
    if (!d.graphicEnabled) g.SetEnabled(false);
}

Image& AddImage(const ElementDoc& d, GameObject& o, const UiTheme& theme) {
    auto& image = o.AddComponent<Image>();
    Paint(d, image);
    if (!d.sprite.empty()) image.sprite = theme.sprites.find(d.sprite)->second();
    image.type = d.imageType;
    image.fillMethod = d.fillMethod;
    image.fillOrigin = d.fillOrigin;
    image.fillClockwise = d.fillClockwise;
    image.SetFillAmount(d.fillAmount);
    image.preserveAspect = d.preserveAspect;
    return image;
}

void AddLabel(const ElementDoc& d, GameObject& o) {
    auto& text = o.AddComponent<Text>();
    Paint(d, text);
    text.text = d.text;
    text.fontSize = d.fontSize;
    text.alignment = d.align;
    text.bold = d.bold;
    text.wrap = d.wrap;
    text.effect = d.effect;
    text.effectColor = d.effectColor;
    text.effectDistance = d.effectDistance;
    if (PointerWording::HasPointerWord(d.text)) o.AddComponent<PointerWording>();
}

void AddSlider(const ElementDoc& d, GameObject& o) {
    auto& slider = o.AddComponent<Slider>();
    slider.direction = d.direction;
    slider.interactable = d.interactable;
    slider.SetMinValue(d.minValue);
    slider.SetMaxValue(d.maxValue);
    slider.SetWholeNumbers(d.wholeNumbers);
    slider.SetValueWithoutNotify(d.value);
    if (!d.fill.empty()) slider.fillRect = o.Find(d.fill)->GetComponent<RectTransform>();
    if (!d.handle.empty()) slider.handleRect = o.Find(d.handle)->GetComponent<RectTransform>();
}

}  // namespace

void BuildElements(const std::vector<ElementDoc>& elements, GameObject& parent,
                   const UiTheme& theme) {
    using T = ElementDoc::Type;
    for (const ElementDoc& d : elements) {
        RectTransform& rt = AddUiChild(parent, d.name);
        Layout(d, rt);
        GameObject& o = rt.gameObject();
        switch (d.type) {
            case T::Group:
                break;
            case T::Image:
                AddImage(d, o, theme);
                break;
            case T::Label:
                AddLabel(d, o);
                break;
            case T::Button: {
                Image& face = AddImage(d, o, theme);
                auto& button = o.AddComponent<Button>();
                button.targetGraphic = face;
                button.interactable = d.interactable;
                if (d.escape) o.AddComponent<EscapeControl>();
                break;
            }
            case T::Slider:
                break;
        }
        BuildElements(d.children, o, theme);
        // The slider's fill and handle are its children, made just above.
        if (d.type == T::Slider) AddSlider(d, o);
        if (!d.active) o.SetActive(false);
    }
}

}  // namespace sk
