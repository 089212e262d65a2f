#pragma once
// A row event of a cursor (after scroll, calculated fields). The owner installs
// the handler once; other code detaches it while it walks or changes rows and
// attaches it again. A detached hook does not run at all.

#include <functional>
#include <utility>

template <typename... Args>
class CursorHook {
public:
    using Handler = std::function<void(Args...)>;

    void install(Handler handler)
    {
        m_handler = std::move(handler);
        m_attached = true;
    }
    void detach() { m_attached = false; }
    void attach() { m_attached = true; }
    bool isAttached() const { return m_attached && bool(m_handler); }

    void run(Args... args) const
    {
        if (isAttached())
            m_handler(std::forward<Args>(args)...);
    }

private:
    Handler m_handler;
    bool m_attached = false;
};

// Detaches a hook for the lifetime of the guard and restores its previous
// state afterwards, also when an exception passes.
template <typename Hook>
class DetachedHook {
public:
    explicit DetachedHook(Hook &hook) : m_hook(hook), m_wasAttached(hook.isAttached()) { m_hook.detach(); }
    ~DetachedHook()
    {
        if (m_wasAttached)
            m_hook.attach();
    }
    DetachedHook(const DetachedHook &) = delete;
    DetachedHook &operator=(const DetachedHook &) = delete;

private:
    Hook &m_hook;
    bool m_wasAttached;
};
