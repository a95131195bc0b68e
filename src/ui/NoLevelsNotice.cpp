/*
 * Assembles the notice from PresenterLayout pieces, a dimmed background and a panel with a
 * localized title and the given reason, and brings it to the front of its parent.
 */
#include "ui/NoLevelsNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/TextLocalizer.h"
#include "ui/PresenterLayout.h"

namespace UISystem
{

Engine::GameObject& NoLevelsNotice::Show(Engine::GameObject& parent, const std::string& problem)
{
    Engine::GameObject& root = PresenterLayout::Root(parent.runtime(), &parent, "NoLevelsNotice");
    PresenterLayout::Background(root, 0.7f);
    Engine::RectTransform& content = PresenterLayout::Content(PresenterLayout::BaseContainer(root));
    Engine::Image& panel = PresenterLayout::Panel(content, {900.0f, 620.0f}, {0.0f, 0.0f});
    Engine::RectTransform& box = panel.rectTransform();
    Localization::TextLocalizer::Attach(PresenterLayout::Label(box, "Title", "", 76.0f,
                                                               PresenterLayout::kTitleColor, {820.0f, 120.0f},
                                                               {0.0f, 180.0f}),
                                        "no_levels_title");
    // The reason is shown as passed in, without a localization key. Its box spans y -210 to 90 and
    // the title's starts at 120, so a long reason has 300 units of height before it nears the
    // title.
    Engine::Text& reason = PresenterLayout::Label(box, "Problem", problem, 38.0f, PresenterLayout::kTextColor,
                                                  {800.0f, 300.0f}, {0.0f, -60.0f});
    reason.SetFont("DejaVuSans");
    root.SetAsLastSibling();
    root.SetActive(true);
    return root;
}

} // namespace UISystem
