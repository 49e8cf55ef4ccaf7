#include <gtest/gtest.h>

#include "base/files.h"
#include "platform/preferences.h"
#include "temp_folder.h"

namespace sr::test {
namespace {

// Every test process keeps its data, the device's preferences included, in a folder of its own.
class DataFolderOfItsOwn : public testing::Environment {
public:
    void SetUp() override {
        _folder = std::make_unique<TempFolder>();
        SetDataFolder(_folder->Path());
        Preferences::UseFolder(_folder->Path() / "preferences");
    }
    void TearDown() override {
        Preferences::UseFolder({});
        _folder.reset();
    }

private:
    std::unique_ptr<TempFolder> _folder;
};

[[maybe_unused]] testing::Environment* const kDataFolder = testing::AddGlobalTestEnvironment(new DataFolderOfItsOwn);

}  // namespace
}  // namespace sr::test
