/*
 * Each override writes a "host" trace event and hands the call on to DesktopHost, which does the
 * work. The event goes out first, so whatever the call itself traces comes after it; only
 * isInterstialClosed asks first, because its event carries the answer.
 */
#include "WebHost.h"

#include "menus/MainScene.h"

#include "engine/Director.h"
#include "engine/Trace.h"

#include <emscripten.h>

using namespace engine;

namespace {

// A new tab that has no hold on this page.
EM_JS(void, openInNewTab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

// The call's name is the first field and `more` follows in order: openURL gives "call", then
// "arg".
void traced(const char* call, std::vector<JsonField> more = {})
{
    std::vector<JsonField> fields{{"call", std::string(call)}};
    for (JsonField& field : more) {
        fields.push_back(std::move(field));
    }
    trace::emit("host", std::move(fields));
}

} // namespace

// The leave callback holds `this`, so the host must stay in place for as long as the callback can
// run.
WebHost::WebHost(bool ads)
    : DesktopHost(
          ads,
          [this] {
              // Leaving from the dialogue: it closes, and the title comes back.
              closeTopOverlay();
              Director::getInstance()->replaceScene(MainScene::createScene());
          },
          [](const std::string& address) { openInNewTab(address.c_str()); })
{
}

void WebHost::showAddBanner()
{
    traced("showAddBanner");
    DesktopHost::showAddBanner();
}

void WebHost::hideAddBanner()
{
    traced("hideAddBanner");
    DesktopHost::hideAddBanner();
}

void WebHost::showExitDialogue()
{
    traced("showExitDialogue");
    DesktopHost::showExitDialogue();
}

void WebHost::openURL(const std::string& address)
{
    traced("openURL", {{"arg", address}});
    DesktopHost::openURL(address);
}

void WebHost::requestNewInterstitial()
{
    traced("requestNewInterstitial");
    DesktopHost::requestNewInterstitial();
}

void WebHost::showAdmobInterstitial()
{
    traced("showAdmobInterstitial");
    DesktopHost::showAdmobInterstitial();
}

std::optional<bool> WebHost::isInterstialClosed()
{
    const std::optional<bool> closed = DesktopHost::isInterstialClosed();
    // An empty answer is traced as "missing", so it can't be mistaken for false, and is returned
    // still empty.
    if (closed) {
        traced("isInterstialClosed", {{"result", *closed}});
    } else {
        traced("isInterstialClosed", {{"missing", true}});
    }
    return closed;
}
