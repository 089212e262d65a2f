#pragma once
// Destroys a large container on a pool thread. When another athlete is
// chosen, the window's thread replaces thousands of rows of the previous
// list (each a handful of strings and values); freeing them there would
// hold up the list the operator waits for, while another core is idle.
// The contents must not be used by anybody else afterwards; shared strings
// and values stay valid for other holders (their reference counts are
// thread-safe). The application waits for the pool before it ends.

#include <QThreadPool>
#include <memory>
#include <utility>

namespace BackgroundRelease {

// Containers below this size are freed where they are.
constexpr long long MinimumSize = 256;

// Takes the contents of `value` (left empty) and frees them on a pool thread.
template <typename Container>
void release(Container &value)
{
    if (static_cast<long long>(value.size()) < MinimumSize) {
        Container().swap(value);
        return;
    }
    auto taken = std::make_shared<Container>();
    taken->swap(value);
    QThreadPool::globalInstance()->start([taken]() mutable { taken.reset(); });
}

} // namespace BackgroundRelease
