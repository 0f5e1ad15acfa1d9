#include "desktop/wayland.h"

#include <QGuiApplication>
#include <QString>

#include <dlfcn.h>
#include <wayland-client-protocol.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelqua::desktop {

namespace {

// The libwayland-client functions that a registry query needs, looked up in
// the copy that Qt's Wayland platform has loaded: linked in, the library
// (and libffi with it) would be loaded at every start on X11 as well.
class WaylandClient {
  public:
    WaylandClient() : library_(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD)) {
        if (library_ != nullptr) {
            Find(connect_, "wl_display_connect");
            Find(roundtrip_, "wl_display_roundtrip");
            Find(disconnect_, "wl_display_disconnect");
            Find(version_, "wl_proxy_get_version");
            Find(marshal_, "wl_proxy_marshal_flags");
            Find(addListener_, "wl_proxy_add_listener");
            Find(destroy_, "wl_proxy_destroy");
            registryInterface_ =
                static_cast<const wl_interface*>(dlsym(library_, "wl_registry_interface"));
        }
    }
    ~WaylandClient() {
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;
    WaylandClient(WaylandClient&&) = delete;
    WaylandClient& operator=(WaylandClient&&) = delete;

    // Whether the compositor lists the global INTERFACE; false when it cannot
    // be asked.
    [[nodiscard]] bool OffersGlobal(const char* interface) const {
        if (!Complete()) {
            return false;
        }
        wl_display* display = connect_(nullptr);
        if (display == nullptr) {
            return false;
        }
        Lookup lookup{interface, false};
        // A display is a proxy.
        auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
        wl_proxy* registry = marshal_(displayProxy, WL_DISPLAY_GET_REGISTRY, registryInterface_,
                                      version_(displayProxy), 0, nullptr);
        if (registry != nullptr) {
            addListener_(registry, ListenerTable(), &lookup);
            roundtrip_(display);
            destroy_(registry);
        }
        disconnect_(display);
        return lookup.found;
    }

  private:
    struct Lookup {
        const char* interface;
        bool found;
    };

    static void NoteGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/,
                           const char* interface, uint32_t /*version*/) {
        auto& lookup = *static_cast<Lookup*>(data);
        lookup.found = lookup.found || std::strcmp(interface, lookup.interface) == 0;
    }
    static void IgnoreRemoval(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

    // libwayland takes a listener as its table of function pointers.
    static void (**ListenerTable())() {
        static wl_registry_listener listener{&NoteGlobal, &IgnoreRemoval};
        return reinterpret_cast<void (**)()>(&listener);
    }

    template <typename Function>
    void Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(dlsym(library_, name));
    }

    [[nodiscard]] bool Complete() const {
        return connect_ != nullptr && roundtrip_ != nullptr && disconnect_ != nullptr &&
               version_ != nullptr && marshal_ != nullptr && addListener_ != nullptr &&
               destroy_ != nullptr && registryInterface_ != nullptr;
    }

    void* library_;
    decltype(wl_display_connect)* connect_ = nullptr;
    decltype(wl_display_roundtrip)* roundtrip_ = nullptr;
    decltype(wl_display_disconnect)* disconnect_ = nullptr;
    decltype(wl_proxy_get_version)* version_ = nullptr;
    decltype(wl_proxy_marshal_flags)* marshal_ = nullptr;
    decltype(wl_proxy_add_listener)* addListener_ = nullptr;
    decltype(wl_proxy_destroy)* destroy_ = nullptr;
    const wl_interface* registryInterface_ = nullptr;
};

bool RunsOnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

}  // namespace

void PreferXwaylandInWaylandSession() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

void TurnOffQtWaylandFrames() {
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    }
}

bool NeedsFrameOfItsOwn() {
    if (!RunsOnWayland()) {
        return false;
    }
    // Qt asks such a compositor for its frames; where there is none to ask,
    // Qt draws its own, and where the compositor cannot be asked at all, a
    // frame of the program's own is the one without a maximize button.
    return !WaylandClient().OffersGlobal("zxdg_decoration_manager_v1");
}

void EndBeforeQtWaylandTeardown(int code) {
    if (RunsOnWayland()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
}

}  // namespace zelqua::desktop
