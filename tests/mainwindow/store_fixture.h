#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/config_store.h"
#include "core/user_settings.h"

namespace mainwindow {

// A fresh database file in a folder of its own, opened as the process-wide store, and user
// settings without a remote host.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("halyard-mainwindow-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(store().Open((folder / "halyard.sqlite").string()));
        core::UserSettings::Instance().remote_host.clear();
    }
    void TearDown() override {
        store().Close();
        std::filesystem::remove_all(folder);
    }
    static core::ConfigStore& store() { return core::ConfigStore::Instance(); }
    void Sql(const std::string& sql, const std::vector<std::string>& params = {}) {
        ASSERT_TRUE(store().Execute(sql, params)) << sql;
    }

    std::filesystem::path folder;
};

}  // namespace mainwindow
