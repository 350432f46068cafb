// The shipped content, loaded once for all the tests of this folder.
#pragma once

#include "content/Content.h"

#include <gtest/gtest.h>
#include <memory>

namespace hr::testcontent {

inline std::shared_ptr<const Content> sharedContent() {
    static const auto loaded = loadContent(HAULROAD_DATA_DIR);
    if (!loaded) ADD_FAILURE() << loaded.error;
    return loaded ? *loaded.value : nullptr;
}

} // namespace hr::testcontent
