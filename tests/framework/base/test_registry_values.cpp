// Enciphered settings that cannot be deciphered hold no setting: a value too
// short for the cipher (found by fuzz_settings_file) read as empty, never an
// exception that ends the program.
#include "framework/base/DuloRegistry.h"
#include "tests/framework/SettingsFileWriter.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

TEST(RegistryValues, ShortOrEmptyEncipheredValuesHoldNoSetting)
{
    test::SettingsFileWriter file;
    file.SetRaw(1, QByteArray("d\x19G")).SetRaw(2, QByteArray(15, 'x')).SetRaw(3, QByteArray()).Set(10, QStringLiteral("kept"));
    EXPECT_EQ(TDuloRegistry::ReadValue(QStringLiteral("1")), QString());
    EXPECT_EQ(TDuloRegistry::ReadValue(QStringLiteral("2")), QString());
    EXPECT_EQ(TDuloRegistry::ReadValue(QStringLiteral("3")), QString());
    EXPECT_EQ(TDuloRegistry::ReadValue(QStringLiteral("10")), QStringLiteral("kept"));
}

}  // namespace
