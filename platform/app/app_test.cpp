#include "platform/app/app.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/port/abort.h"

namespace vorna {
namespace {

struct Tracked : TComponent {
  Tracked(TComponent* owner, std::vector<std::string>* log, std::string name) : TComponent(owner), log_(log) {
    Name = std::move(name);
  }
  ~Tracked() override { log_->push_back(Name); }
  std::vector<std::string>* log_;
};

TEST(AppApplication, CreateFormStoresTheReferenceAndOwnsTheObject) {
  std::vector<std::string> log;  // outlives the application, whose objects write to it as they go
  TApplication app;
  Tracked* form = nullptr;
  app.CreateForm(form, &log, "form");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Owner(), &app);
  EXPECT_EQ(app.Handle(), 0u);
  app.CreateHandle();
  EXPECT_NE(app.Handle(), 0u);
}

TEST(AppApplication, HandleExceptionRoutesToTheHandlerButNeverTheSilentAbort) {
  TApplication app;
  std::vector<std::string> seen;
  TComponent* seenSender = nullptr;
  app.OnException = [&](TComponent* sender, const std::exception& e) {
    seenSender = sender;
    seen.push_back(e.what());
  };
  TComponent sender;
  try {
    throw std::runtime_error("ORA-00942: table or view does not exist");
  } catch (...) {
    app.HandleException(&sender);
  }
  try {
    throw Abort();
  } catch (...) {
    app.HandleException(&sender);
  }
  try {
    throw 42;
  } catch (...) {
    app.HandleException(nullptr);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "ORA-00942: table or view does not exist");
  EXPECT_EQ(seenSender, nullptr);
}

TEST(AppLanguage, NumberedFromOneAndOutOfRangeFallsBackToTheFirst) {
  TsiLangDispatcher d(nullptr, {"Portuguese", "Spanish", "English"});
  EXPECT_EQ(d.ActiveLanguage(), 1);
  struct Case { int set, expected; } cases[] = {{3, 3}, {2, 2}, {0, 1}, {4, 1}, {-1, 1}};
  for (auto c : cases) {
    d.setActiveLanguage(c.set);
    EXPECT_EQ(d.ActiveLanguage(), c.expected) << c.set;
  }
  d.setActiveLanguage(3);
  EXPECT_EQ(d.LanguageName(d.ActiveLanguage()), "English");
}

class AppLocalizer : public ::testing::Test {
 protected:
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("vorna_localizer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(AppLocalizer, ReadsSectionsAsLanguagesAndTranslatesOnlyWhileActive) {
  write("\xEF\xBB\xBF; grid texts\r\n[1046]\r\nscxGridGroupByBoxCaption = Arraste aqui\r\n"
        "[3082]\r\nscxGridGroupByBoxCaption=Arrastre aquí\r\nsinvalid\r\n");
  TcxLocalizer loc;
  loc.LoadFromFile(file.string());
  EXPECT_EQ(loc.LanguageCount(), 2);
  EXPECT_EQ(loc.LanguageName(2), "3082");
  EXPECT_EQ(loc.Translate("scxGridGroupByBoxCaption"), std::nullopt);  // not active yet
  loc.setLanguageIndex(1);
  loc.setActive(true);
  EXPECT_EQ(loc.Translate("SCXGRIDGROUPBYBOXCAPTION"), "Arraste aqui");
  loc.setLanguageIndex(9);  // kept within the file's languages
  EXPECT_EQ(loc.LanguageIndex(), 2);
  EXPECT_EQ(loc.Translate("scxGridGroupByBoxCaption"), "Arrastre aquí");
  EXPECT_EQ(loc.Translate("unknown"), std::nullopt);
}

TEST_F(AppLocalizer, FileWithoutLanguagesAndUnreadableFile) {
  write("; nothing but a comment\nkey=value\n");
  TcxLocalizer loc;
  loc.LoadFromFile(file.string());
  loc.setLanguageIndex(1);
  EXPECT_EQ(loc.LanguageIndex(), 0);
  loc.setActive(true);
  EXPECT_EQ(loc.Translate("key"), std::nullopt);
  EXPECT_THROW(loc.LoadFromFile((file.string() + ".missing")), std::runtime_error);
}

TEST(AppFormat, DateToTextUsesTheShortDateFormat) {
  TFormatSettings saved = FormatSettings();
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  EXPECT_EQ(DateToText(EncodeDate(2024, 3, 7)), "07/03/2024");
  FormatSettings() = saved;
}

TEST(AppExecutable, DirectoryOfTheRunningProgramOrTheOverride) {
  std::string dir = ExecutableDirectory();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "app_test")) << dir;
  setExecutableDirectory("/tmp/somewhere");
  EXPECT_EQ(ExecutableDirectory(), "/tmp/somewhere");
  setExecutableDirectory("");
  EXPECT_EQ(ExecutableDirectory(), dir);
}

TEST(AppGridSuite, InitializeAndFinalize) {
  dxInitialize();
  EXPECT_TRUE(dxInitialized());
  dxFinalize();
  EXPECT_FALSE(dxInitialized());
}

}  // namespace
}  // namespace vorna
