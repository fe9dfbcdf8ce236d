#include "platform/system/keyboard_hook.h"

#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QSocketNotifier>

#include <array>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status

namespace platform {

struct KeyboardHook::Impl {
    Handler handler;
    Display* display = nullptr;
    int xi_opcode = 0;
    std::array<unsigned char, 256> table{};
    std::array<bool, 256> held{};   // by keycode
    QSocketNotifier* notifier = nullptr;
    int own_listener = 0;

    bool open_x11();
    void read_x11();
    bool held_vk(int code) const {
        for (int kc = 0; kc < 256; ++kc)
            if (held[kc] && table[kc] == code) return true;
        return false;
    }
};

bool KeyboardHook::Impl::open_x11() {
    display = open_x_display();
    if (!display) return false;
    int event = 0, error = 0;
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &xi_opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || major < 2 ||
        (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        display = nullptr;
        return false;
    }
    table = keycode_table(display);
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int kc = 0; kc < 256; ++kc) held[kc] = keys[kc / 8] & (1 << (kc % 8));

    // Raw events of the master keyboard come once per key, whichever
    // window has the focus, and no client's grab can hide them.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, 0);
    return true;
}

void KeyboardHook::Impl::read_x11() {
    while (XPending(display) > 0) {
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type == MappingNotify) {
            XRefreshKeyboardMapping(&ev.xmapping);
            table = keycode_table(display);
            continue;
        }
        XGenericEventCookie* cookie = &ev.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != xi_opcode) continue;
        if (!XGetEventData(display, cookie)) continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            auto* raw = static_cast<XIRawEvent*>(cookie->data);
            int kc = raw->detail;
            if (kc >= 0 && kc < 256) {
                HookEvent e;
                e.down = cookie->evtype == XI_RawKeyPress;
                e.vk = table[kc];
                held[kc] = e.down;
                e.alt = held_vk(vk::Menu);
                e.ctrl = held_vk(vk::Control);
                XFreeEventData(display, cookie);
                if (handler) handler(e);
                continue;
            }
        }
        XFreeEventData(display, cookie);
    }
}

KeyboardHook::KeyboardHook(Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    if (impl_->open_x11()) {
        impl_->notifier = new QSocketNotifier(ConnectionNumber(impl_->display),
                                              QSocketNotifier::Read);
        QObject::connect(impl_->notifier, &QSocketNotifier::activated,
                         [impl = impl_.get()] { impl->read_x11(); });
        return;
    }
    impl_->own_listener = add_own_key_listener([impl = impl_.get()](const OwnKeyEvent& own) {
        if (impl->handler) impl->handler(HookEvent{own.vk, own.down, own.alt, own.ctrl});
    });
}

KeyboardHook::~KeyboardHook() {
    delete impl_->notifier;
    if (impl_->display) XCloseDisplay(impl_->display);
    if (impl_->own_listener) remove_own_key_listener(impl_->own_listener);
}

bool KeyboardHook::global() const { return impl_->display != nullptr; }

void KeyboardHook::poll() {
    if (impl_->display) impl_->read_x11();
}

}  // namespace platform
