#pragma once
// The fixture of the tests that begin where a user does: the viewer started on the
// patterned save state in a folder of its own, its first picture drawn.
#include <gtest/gtest.h>

#include "tests/save_state_fixture.h"
#include "tests/test_host.h"
#include "tests/view_picture.h"

class StartedViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        run_main_loop({}); // the first full redraw
    }
    void TearDown() override { reset_test_host(); }

    TemporaryDirectory directory;
};
