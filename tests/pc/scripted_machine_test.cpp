/*
 * Checks the machine that plays a script of keys, mouse events, waits and halts to a program. A
 * test lays down the steps with chained calls, then Run hands the machine to a lambda standing for
 * the program, and the expectations look at what the lambda saw, at Run's result or at an
 * exception. A fixture catches the reports of steps left over. The last part puts a forwarding
 * class between each file service call and the machine, so that a failure can be armed just before
 * the call arrives.
 */
#include "pc/scripted_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/scan_codes.h"

namespace pc {
namespace {

TEST(ScriptedMachine, ExtendedKeysComeAsZeroThenTheScanCode) {
  ScriptedMachine m;
  // An extended key takes two reads, so the script yields three bytes: 00h and 3Bh for F1, then
  // 61h for the letter.
  m.Extended(scan::f1).Type("a");
  std::string seen;
  m.Run([&](Machine& pc) {
    while (seen.size() < 3)
      if (auto c = pc.DirectConsoleInput()) seen += static_cast<char>(*c);
    return 0;
  });
  // The length is given because the string starts with a zero byte. The literal is split because
  // "\x3Ba" would take the letter as a further hex digit.
  EXPECT_EQ(seen, std::string("\0\x3B" "a", 3));
}

TEST(ScriptedMachine, EventsArriveOneAtATimeSeenByPollsInBetween) {
  ScriptedMachine m;
  // Both steps are laid down before the run. Were they taken in together, Alt would be up again at
  // the first poll and sawDown would stay false.
  m.AltDown().AltUp();
  bool sawDown = false;
  m.Run([&](Machine& pc) {
    for (int i = 0; i < 1000; ++i)
      if (pc.BiosDataByte(bda::keyboardFlags) & altFlag) sawDown = true;
    return 0;
  });
  EXPECT_TRUE(sawDown);
}

TEST(ScriptedMachine, APollingProgramIsStoppedAfterItsScript) {
  ScriptedMachine m;
  m.Type("x");
  EXPECT_THROW(m.Run([](Machine& pc) {
    // The endless loop is left by the exception, which passes through the lambda and out of Run.
    // The return after it gives the lambda its int result.
    for (;;) pc.DirectConsoleInput();
    return 0;
  }),
               ScriptExhausted);
}

TEST(ScriptedMachine, AWaitForAKeyPastTheScriptIsStopped) {
  ScriptedMachine m;
  EXPECT_THROW(m.Run([](Machine& pc) {
    // The script is empty, so no key can ever end this wait.
    pc.WaitKey();
    return 0;
  }),
               ScriptExhausted);
}

TEST(ScriptedMachine, ExitAndHaltEndTheRun) {
  ScriptedMachine m;
  EXPECT_EQ(m.Run([](Machine& pc) {
    pc.Exit(3);
    return 0;  // never reached: Exit unwinds to Run
  }).exitCode, 3);
  ScriptedMachine halting;
  // A halt is an ordinary end: the endless loop below is left and Run returns a result, where a
  // script that merely ran out would throw ScriptExhausted.
  halting.Halt();
  ScriptedMachine::Result result = halting.Run([](Machine& pc) {
    for (;;) pc.PeekKey();
    return 0;
  });
  EXPECT_TRUE(result.halted);
}

// The report of a run that ended with steps of its script left, caught
// here in place of the test failure that the test programs make of it.
class StepsLeftReported : public ::testing::Test {
 protected:
  // SetStepsLeftReport hands back the reporter it replaces. The new one holds this fixture's
  // address, so the destructor has to put the old one back before the fixture is gone.
  StepsLeftReported()
      : saved_(SetStepsLeftReport([this](const StepsLeft& left) { reports.push_back(left); })) {}
  ~StepsLeftReported() override { SetStepsLeftReport(std::move(saved_)); }

  std::vector<StepsLeft> reports;

 private:
  StepsLeftReport saved_;
};

TEST_F(StepsLeftReported, ARunThatEndsEarlyNamesTheFirstStepLeftAndWhereItRan) {
  ScriptedMachine m;
  m.Type("ab").Extended(scan::down);
  // Run is expected to report the line it was called from, so the call must stay on the line
  // directly below this one.
  int line = __LINE__ + 1;
  m.Run([](Machine& pc) { return pc.WaitKey().character == 'a' ? 0 : 1; });
  ASSERT_EQ(reports.size(), 1u);
  // Type makes a step of each character and Extended makes one more, three in all. The program
  // takes 'a', which leaves two, the first of them step 2.
  EXPECT_EQ(reports[0].count, 2u);
  EXPECT_EQ(reports[0].firstStep, "step 2 of 3: key 'b' 62h (scan 30h)");
  EXPECT_EQ(reports[0].line, line);
  EXPECT_STREQ(reports[0].file, __FILE__);
}

TEST_F(StepsLeftReported, AnExitOrAHaltWithStepsAfterItIsReportedToo) {
  ScriptedMachine exiting;
  exiting.Type("x");
  exiting.Run([](Machine& pc) {
    pc.Exit(0);
    return 0;  // never reached
  });
  ScriptedMachine halting;
  // The halt is itself a step and is used up by ending the run, so Alt down is left as step 2 of
  // 2.
  halting.Halt().AltDown();
  halting.Run([](Machine& pc) {
    for (;;) pc.PeekKey();
    return 0;
  });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].firstStep, "step 1 of 1: key 'x' 78h (scan 2Dh)");
  EXPECT_EQ(reports[1].firstStep, "step 2 of 2: Alt down");
}

TEST_F(StepsLeftReported, EveryKindOfStepIsNamed) {
  // Each script lays down a single step, paired with the words expected for it. The mouse case
  // shows cells turned into pixels of 8 by 8: column 5 gives (5 - 1) * 8 = 32 and row 3 gives (3 -
  // 1) * 8 = 16.
  const std::vector<std::pair<std::function<void(ScriptedMachine&)>, std::string>> cases = {
      {[](ScriptedMachine& m) { m.Key(13, scan::enter); }, "key 0Dh (scan 1Ch)"},
      {[](ScriptedMachine& m) { m.Extended(scan::f1); }, "key 00h (scan 3Bh)"},
      {[](ScriptedMachine& m) { m.AltUp(); }, "Alt up"},
      {[](ScriptedMachine& m) { m.MouseTo(3, 5); }, "mouse to row 3, column 5 (32, 16)"},
      {[](ScriptedMachine& m) { m.ButtonDown(2); }, "middle button down"},
      {[](ScriptedMachine& m) { m.ButtonUp(1); }, "right button up"},
      {[](ScriptedMachine& m) { m.Wait(40); }, "wait 40 ms"},
      {[](ScriptedMachine& m) { m.Then([](ScriptedMachine&) {}); }, "a step of the test"},
      {[](ScriptedMachine& m) { m.Halt(); }, "halt"},
  };
  for (const auto& [script, name] : cases) {
    // The fixture gathers reports over all runs of a test, and the check below wants exactly the
    // one of this case.
    reports.clear();
    ScriptedMachine m;
    script(m);
    // The program returns without asking for anything, so the step is still there when the run
    // ends.
    m.Run([](Machine&) { return 0; });
    ASSERT_EQ(reports.size(), 1u) << name;
    EXPECT_EQ(reports[0].firstStep, "step 1 of 1: " + name);
  }
}

TEST_F(StepsLeftReported, AWholeScriptUsedOrStepsAllowedToBeLeftReportNothing) {
  ScriptedMachine whole;
  whole.Type("ab");
  whole.Run([](Machine& pc) {
    // Two waits use up the two keys, while the second machine below leaves both of its keys and
    // relies on AllowStepsLeft.
    pc.WaitKey();
    pc.WaitKey();
    return 0;
  });
  ScriptedMachine allowed;
  allowed.Type("ab");
  allowed.AllowStepsLeft();
  allowed.Run([](Machine&) { return 0; });
  // One check covers both runs, as the fixture's list is never cleared between them.
  EXPECT_TRUE(reports.empty());
}

TEST_F(StepsLeftReported, WithoutAReportTheRunThrows) {
  // This takes away the fixture's own reporter. The destructor still puts back the one saved
  // before it.
  SetStepsLeftReport(nullptr);
  ScriptedMachine m;
  m.Type("a");
  EXPECT_THROW(m.Run([](Machine&) { return 0; }), ScriptUnfinished);
}

TEST(ScriptedMachine, TheKeyboardBufferHoldsFifteenKeysAndWraps) {
  ScriptedMachine m;
  // A PC's keyboard buffer is a ring of 16 places, of which one stays empty to tell full from
  // empty. That leaves 15 keys, 'a' to 'o', while 'p' and 'q' are lost with a beep each.
  m.TypeAhead("abcdefghijklmnopq");  // 17 keys: the last two do not fit, and beep
  std::string got;
  m.Run([&](Machine& pc) {
    pc.WaitKey();  // takes the keys in, and the first out
    got += 'a';
    while (pc.PeekKey()) got += static_cast<char>(pc.WaitKey().character);
    return 0;
  });
  EXPECT_EQ(got, "abcdefghijklmno");
  EXPECT_EQ(m.Beeps(), 2);
}

TEST(ScriptedMachine, WaitAdvancesTheTimerTick) {
  ScriptedMachine m;
  m.Wait(1000).Type("x");
  std::uint16_t before = 0, after = 0;
  m.Run([&](Machine& pc) {
    before = pc.BiosDataWord(bda::tickCount);
    // The key stands behind the wait in the script, so this returns only once the 1000 ms have
    // passed on the machine's clock.
    pc.WaitKey();
    after = pc.BiosDataWord(bda::tickCount);
    return 0;
  });
  // The timer ticks about 18.2 times a second, so one second spans 18 or 19 ticks, depending on
  // where in a tick it starts.
  EXPECT_GE(after - before, 18);
  EXPECT_LE(after - before, 19);
}

TEST(ScriptedMachine, MouseDriverCountsShowsHidesAndPresses) {
  ScriptedMachine m;
  MousePressReport first, second;
  // The second press is left without a release, so the button is still down when the counts are
  // read.
  m.MouseTo(3, 10).ButtonDown(0).ButtonUp(0).MouseTo(5, 1).ButtonDown(0);
  // This step runs as part of the script, after both presses and before the halt. It reads twice
  // in a row to show what the first reading leaves behind.
  m.Then([&](ScriptedMachine& sm) {
    first = sm.MouseGetPresses(0);
    second = sm.MouseGetPresses(0);
  });
  // The halt is what ends the endless loop at the bottom of the program.
  m.Halt();
  m.Run([&](Machine& pc) {
    EXPECT_EQ(pc.MouseResetDriver(), 0xFFFF);
    EXPECT_FALSE(m.Pointer().visible);
    pc.MouseShowPointer();
    EXPECT_TRUE(m.Pointer().visible);
    // Counted from 0 for shown, two hides give -2 and one show gives -1, still hidden. The next
    // show gives 0, visible. A further show stays at 0, so that a single hide is enough to hide
    // the pointer again.
    pc.MouseHidePointer();
    pc.MouseHidePointer();
    pc.MouseShowPointer();
    EXPECT_FALSE(m.Pointer().visible);  // two hides take two shows
    pc.MouseShowPointer();
    EXPECT_TRUE(m.Pointer().visible);
    pc.MouseShowPointer();  // never more than shown
    pc.MouseHidePointer();
    EXPECT_FALSE(m.Pointer().visible);
    // Polling lets the scripted mouse steps arrive. They come after the reset and the pointer
    // checks have been started, and Halt ends the loop.
    for (;;) pc.MouseGetStatus();
    return 0;
  });
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.count, 2);
  // The position is that of the last press, at row 5 and column 1: x is (1 - 1) * 8 = 0 and y is
  // (5 - 1) * 8 = 32.
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 32);
  EXPECT_EQ(second.count, 0);  // reading the count sets it back
}

TEST(ScriptedMachine, WithoutAMouseDriverEveryReadingIsZero) {
  ScriptedOptions options;
  options.mouseDriver = false;
  ScriptedMachine m(options);
  m.MouseTo(10, 10).ButtonDown(0).Halt();
  m.Run([&](Machine& pc) {
    // A zero segment in the mouse interrupt's vector is how a program can tell that no driver is
    // installed.
    EXPECT_EQ(pc.InterruptVectorSegment(0x33), 0);
    EXPECT_EQ(pc.MouseResetDriver(), 0);
    // The loop goes round until the halt, so readings are taken while the script's move and press
    // are being played.
    for (;;) {
      MouseStatus status = pc.MouseGetStatus();
      MousePressReport report = pc.MouseGetPresses(0);
      // Joined by OR, the fields give 0 only if each of them is 0.
      EXPECT_EQ(status.buttons | status.x | status.y, 0);
      EXPECT_EQ(report.status | report.count | report.x | report.y, 0);
      pc.PeekKey();
    }
    return 0;
  });
}

TEST(ScriptedMachine, VideoMemoryOutsideTheAdapterIsNeverTouched) {
  ScriptedOptions options;
  options.monitorType = 1;  // 4 KB at B000h
  ScriptedMachine m(options);
  m.WriteVideo(colourSegment, 0, 'X');        // no memory there on this adapter
  // 4 KB is 1000h bytes, so the last valid offset is 0FFFh.
  m.WriteVideo(monoSegment, 0x1000, 'X');     // just past the end
  m.WriteVideo(0xFFFF, 0xFFFF, 'X');
  // Reads where there is no memory give FFh, so the 'X' written there has left no trace.
  EXPECT_EQ(m.ReadVideo(monoSegment, 0x1000), 0xFF);
  EXPECT_EQ(m.ReadVideo(colourSegment, 0), 0xFF);
  // Each cell takes two bytes, the character first. Row 25, column 80 lies at (24 * 80 + 79) * 2 =
  // 3998, which is 0F9Eh, the last cell of the screen.
  m.WriteVideo(monoSegment, 0x0F9E, 'Z');
  EXPECT_EQ(m.CellCharacter(25, 80), 'Z');
}

TEST(ScriptedMachine, PagesFollowThePageLength) {
  ScriptedOptions options;
  options.rows = 50;
  ScriptedMachine m(options);
  // 50 rows of 80 cells at two bytes each need 8000 bytes, and the page takes 8192. The next page
  // therefore starts at 8192, not at 8000.
  EXPECT_EQ(m.BiosDataWord(bda::pageLength), 8192);
  EXPECT_EQ(m.BiosDataByte(bda::rowsLessOne), 49);
  m.ShowPage(1);
  m.WriteVideo(colourSegment, 8192, 'P');
  // CellCharacter reads from the page on show: with page 1 shown, its first cell is the byte just
  // written at offset 8192.
  EXPECT_EQ(m.CellCharacter(1, 1), 'P');
}

TEST(ScriptedMachine, AdaptersWithoutEgaKeepTwentyFiveRows) {
  ScriptedOptions options;
  options.monitorType = 3;
  options.rows = 50;
  ScriptedMachine m(options);
  // The 50 rows asked for in the options give way to the adapter's 25.
  EXPECT_EQ(m.Rows(), 25);
}

TEST(ScriptedMachine, ScrollUpWithNoLinesBlanksTheWindow) {
  ScriptedMachine m;
  // PokeCell counts from 1 but ScrollUp from 0. 'A' and 'B' sit in opposite corners of the window
  // and 'C' just outside it, so a window off by one would show.
  m.PokeCell(2, 2, 'A', 0x17);
  m.PokeCell(3, 3, 'B', 0x17);
  m.PokeCell(1, 1, 'C', 0x17);
  // A count of 0 blanks the whole window instead of moving it, and the blanks take the attribute
  // given, 70h.
  m.ScrollUp(0, 0x70, 1, 1, 2, 2);  // 0-based: rows and columns 2 to 3
  EXPECT_EQ(m.CellCharacter(2, 2), ' ');
  EXPECT_EQ(m.CellCharacter(3, 3), ' ');
  EXPECT_EQ(m.CellAttribute(3, 3), 0x70);
  EXPECT_EQ(m.CellCharacter(1, 1), 'C');
  // The cell just past the lower right corner still has its starting attribute, so the blanking
  // stopped at the window's edge.
  EXPECT_EQ(m.CellAttribute(4, 4), 0x07);
}

// --- A failure injected into every file service ---

// A file service's name as a template argument, so that a forwarding
// override can enter its service before any test runs.
template <std::size_t size>
struct ServiceName {
  // The size is deduced from the literal and counts its closing zero, so "OpenFile" gives 9 and
  // the copy is a complete C string.
  constexpr ServiceName(const char (&name)[size]) { std::copy_n(name, size, text); }
  // It has to be public, since a class type used as a template argument may not have private
  // members.
  char text[size];
};

// The services that EveryFileService forwards, each entered by its override
// when the test program starts.
std::set<std::string>& ForwardedServices() {
  // A static inside the function is made at its first use. The entries come from initialisers that
  // run in no fixed order before main, and each of them finds the set ready this way.
  static std::set<std::string> names;
  return names;
}

template <ServiceName name>
struct Forwarded {
  // A static member of a template is initialised only if something uses it, which is why Forward
  // names it. The bool exists just to have the insertion run at start-up.
  static inline const bool entered = ForwardedServices().insert(name.text).second;
};

// Stands for a machine's file services: every call goes on to the machine,
// after `beforeEach` has run, and `reached` notes the service it went to.
// The tests make one, so the compiler refuses this class while a service of
// FileServices has no override here: a service added there does not build
// until it is forwarded, and its override, through Forward, enters it in
// ForwardedServices. A service entered there that no case below calls
// fails EveryFileServiceHasACase.
class EveryFileService final : public FileServices {
 public:
  // Only a reference is kept, so the machine must outlive this object.
  explicit EveryFileService(FileServices& services) : services_(services) {}

  // It starts as a function that does nothing, because calling an empty std::function would throw.
  std::function<void()> beforeEach = [] {};
  std::vector<std::string> reached;

  // In this and the overrides below, the quoted name and the member pointer must name the same
  // service: the first is what gets noted, the second is what gets called.
  std::uint16_t OpenFile(const std::string& name, OpenAccess access,
                         std::uint16_t& handle) override {
    return Forward<"OpenFile">(&FileServices::OpenFile, name, access, handle);
  }
  std::uint16_t CloseFile(std::uint16_t handle) override {
    return Forward<"CloseFile">(&FileServices::CloseFile, handle);
  }
  std::uint16_t ReadFile(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t& done) override {
    return Forward<"ReadFile">(&FileServices::ReadFile, handle, buffer, count, done);
  }
  std::uint16_t WriteFile(std::uint16_t handle, const std::uint8_t* buffer, std::uint16_t count,
                          std::uint16_t& done) override {
    return Forward<"WriteFile">(&FileServices::WriteFile, handle, buffer, count, done);
  }
  std::uint16_t SeekFile(std::uint16_t handle, SeekOrigin origin, std::int32_t offset,
                         std::uint32_t& position) override {
    return Forward<"SeekFile">(&FileServices::SeekFile, handle, origin, offset, position);
  }
  std::uint16_t FindFirst(const std::string& name, std::uint8_t attributes,
                          FindData& found) override {
    return Forward<"FindFirst">(&FileServices::FindFirst, name, attributes, found);
  }
  std::uint16_t FindNext(FindData& found) override {
    return Forward<"FindNext">(&FileServices::FindNext, found);
  }
  std::uint16_t MakeDirectory(const std::string& name) override {
    return Forward<"MakeDirectory">(&FileServices::MakeDirectory, name);
  }
  std::uint16_t RemoveDirectory(const std::string& name) override {
    return Forward<"RemoveDirectory">(&FileServices::RemoveDirectory, name);
  }
  std::uint16_t CreateFile(const std::string& name, std::uint16_t& handle) override {
    return Forward<"CreateFile">(&FileServices::CreateFile, name, handle);
  }
  std::uint16_t DeleteFile(const std::string& name) override {
    return Forward<"DeleteFile">(&FileServices::DeleteFile, name);
  }
  std::uint16_t RenameFile(const std::string& name, const std::string& newName) override {
    return Forward<"RenameFile">(&FileServices::RenameFile, name, newName);
  }
  std::uint16_t DeviceInformation(std::uint16_t handle, std::uint16_t& information) override {
    return Forward<"DeviceInformation">(&FileServices::DeviceInformation, handle, information);
  }
  std::uint16_t CurrentDirectory(std::uint8_t drive, std::string& directory) override {
    return Forward<"CurrentDirectory">(&FileServices::CurrentDirectory, drive, directory);
  }
  std::uint16_t CommitFile(std::uint16_t handle) override {
    return Forward<"CommitFile">(&FileServices::CommitFile, handle);
  }
  std::uint16_t CreateReplacement(const std::string& name, std::uint16_t& handle) override {
    return Forward<"CreateReplacement">(&FileServices::CreateReplacement, name, handle);
  }
  std::uint16_t CommitReplacement(std::uint16_t handle) override {
    return Forward<"CommitReplacement">(&FileServices::CommitReplacement, handle);
  }

 private:
  template <ServiceName name, typename Service, typename... Arguments>
  std::uint16_t Forward(Service service, Arguments&&... arguments) {
    // Mentioning the member is enough to have it initialised, even if this override is never
    // called. Without this line the service would not be entered.
    static_cast<void>(Forwarded<name>::entered);
    reached.emplace_back(name.text);
    // This runs right before the call, so a failure that it arms meets this very service.
    beforeEach();
    // The pointer leads to a virtual function, so the machine's own override runs. The arguments
    // are forwarded as references, so results such as a handle reach the caller's variables.
    return (services_.*service)(std::forward<Arguments>(arguments)...);
  }

  FileServices& services_;
};

// A handle of \F.TXT, opened on the machine itself.
std::uint16_t OpenedFile(ScriptedMachine& m, OpenAccess access) {
  m.WriteHostFile("\\F.TXT", "text");
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile("\\F.TXT", access, handle), 0);
  return handle;
}

// One call of a file service that succeeds when nothing fails: what it
// needs is made on the machine itself, and only the call goes through the
// stand-in.
struct FileServiceCase {
  // It has to be spelled as in the matching Forward call, since the tests compare the two.
  std::string service;
  // Gives the service's DOS error code, 0 for success.
  std::function<std::uint16_t(ScriptedMachine& m, FileServices& services)> call;
};

const std::vector<FileServiceCase>& FileServiceCases() {
  static const std::vector<FileServiceCase> cases = {
      {"OpenFile",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         std::uint16_t handle = 0;
         return services.OpenFile("\\F.TXT", OpenAccess::read, handle);
       }},
      {"CloseFile",
       [](ScriptedMachine& m, FileServices& services) { return services.CloseFile(OpenedFile(m, OpenAccess::read)); }},
      {"ReadFile",
       [](ScriptedMachine& m, FileServices& services) {
         std::uint8_t byte = 0;
         std::uint16_t done = 0;
         return services.ReadFile(OpenedFile(m, OpenAccess::read), &byte, 1, done);
       }},
      {"WriteFile",
       [](ScriptedMachine& m, FileServices& services) {
         const std::uint8_t byte = 'x';
         std::uint16_t done = 0;
         // Unlike the reading cases, this one needs a handle that allows writing.
         return services.WriteFile(OpenedFile(m, OpenAccess::readWrite), &byte, 1, done);
       }},
      {"SeekFile",
       [](ScriptedMachine& m, FileServices& services) {
         std::uint32_t position = 0;
         return services.SeekFile(OpenedFile(m, OpenAccess::read), SeekOrigin::end, 0, position);
       }},
      {"FindFirst",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         FindData found;
         return services.FindFirst("\\F.TXT", fileAttribute::archive, found);
       }},
      {"FindNext",
       [](ScriptedMachine& m, FileServices& services) {
         // Two files match the pattern, so that a second match is left for FindNext after the
         // search has been started on the machine. The same FindData is passed to both calls.
         m.WriteHostFile("\\A.TXT", "a");
         m.WriteHostFile("\\B.TXT", "b");
         FindData found;
         EXPECT_EQ(m.FindFirst("\\*.TXT", fileAttribute::archive, found), 0);
         return services.FindNext(found);
       }},
      {"MakeDirectory", [](ScriptedMachine&, FileServices& services) { return services.MakeDirectory("\\NEW"); }},
      {"RemoveDirectory",
       [](ScriptedMachine& m, FileServices& services) {
         EXPECT_EQ(m.MakeDirectory("\\NEW"), 0);
         return services.RemoveDirectory("\\NEW");
       }},
      {"CreateFile",
       [](ScriptedMachine&, FileServices& services) {
         std::uint16_t handle = 0;
         return services.CreateFile("\\NEW.TXT", handle);
       }},
      {"DeleteFile",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         return services.DeleteFile("\\F.TXT");
       }},
      {"RenameFile",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         return services.RenameFile("\\F.TXT", "\\G.TXT");
       }},
      {"DeviceInformation",
       [](ScriptedMachine&, FileServices& services) {
         std::uint16_t information = 0;
         // Handle 1 is DOS's standard output, which is open without any call to OpenFile.
         return services.DeviceInformation(1, information);
       }},
      {"CurrentDirectory",
       [](ScriptedMachine&, FileServices& services) {
         std::string directory;
         // Drive 0 means the current drive.
         return services.CurrentDirectory(0, directory);
       }},
      {"CommitFile", [](ScriptedMachine& m,
                        FileServices& services) { return services.CommitFile(OpenedFile(m, OpenAccess::readWrite)); }},
      {"CreateReplacement",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         std::uint16_t handle = 0;
         return services.CreateReplacement("\\F.TXT", handle);
       }},
      {"CommitReplacement",
       [](ScriptedMachine& m, FileServices& services) {
         m.WriteHostFile("\\F.TXT", "text");
         std::uint16_t handle = 0;
         // The commit needs a handle from CreateReplacement, so that call is made on the machine
         // as preparation.
         EXPECT_EQ(m.CreateReplacement("\\F.TXT", handle), 0);
         return services.CommitReplacement(handle);
       }},
  };
  return cases;
}

TEST(ScriptedFileFailures, EveryFileServiceHasACase) {
  std::set<std::string> called;
  for (const FileServiceCase& c : FileServiceCases()) called.insert(c.service);
  // Comparing the sets works both ways: it fails for a forwarded service without a case and for a
  // case whose name no override has entered.
  EXPECT_EQ(called, ForwardedServices());
}

TEST(ScriptedFileFailures, EachCaseCallsItsServiceAndSucceedsWhenNothingFails) {
  for (const FileServiceCase& c : FileServiceCases()) {
    SCOPED_TRACE(c.service);
    // Each case gets a new machine, since several make the same files and would otherwise meet
    // what an earlier one left.
    ScriptedMachine m;
    EveryFileService services(m);
    EXPECT_EQ(c.call(m, services), 0);
    EXPECT_EQ(services.reached, std::vector<std::string>{c.service});
  }
}

TEST(ScriptedFileFailures, AnInjectedDosErrorFailsTheNextCallOfEveryFileService) {
  for (const FileServiceCase& c : FileServiceCases()) {
    SCOPED_TRACE(c.service);
    ScriptedMachine m;
    EveryFileService services(m);
    services.beforeEach = [&m] {
      // Arming it before the case starts would not do: the failure strikes the next file call, and
      // for ReadFile that would be the OpenFile of the preparation.
      m.FailNextFileCall(dosError::accessDenied, dosError::sharingViolation);
    };
    EXPECT_EQ(c.call(m, services), dosError::accessDenied);
    EXPECT_EQ(m.ExtendedError(), dosError::sharingViolation);
    std::string directory;
    EXPECT_EQ(m.CurrentDirectory(0, directory), 0) << "only the next call fails";
  }
}

// A critical-error vector that notes the error numbers it is called with
// and answers as it is told.
struct NotingHandler {
  std::uint8_t answer = criticalAction::fail;
  std::vector<int> numbers;
  static std::uint8_t Handle(void* owner, std::uint8_t errorNumber) {
    // The vector carries a plain function and an untyped pointer, so owner must be the address of
    // a NotingHandler, as it is where the vector is set.
    auto& handler = *static_cast<NotingHandler*>(owner);
    handler.numbers.push_back(errorNumber);
    return handler.answer;
  }
};

TEST(ScriptedFileFailures, AnInjectedCriticalErrorMeetsTheNextCallOfEveryFileService) {
  // Every case runs once for each answer, and the trace names both, so a failure shows which
  // pairing it came from.
  for (std::uint8_t answer : {criticalAction::fail, criticalAction::ignore}) {
    for (const FileServiceCase& c : FileServiceCases()) {
      SCOPED_TRACE(c.service + (answer == criticalAction::fail ? ", answered fail" : ", ignored"));
      ScriptedMachine m;
      NotingHandler handler;
      handler.answer = answer;
      // The machine keeps a way to this handler, and its answer was set just before, ahead of any
      // call that could ask for it.
      m.SetCriticalErrorVector({&NotingHandler::Handle, &handler});
      EveryFileService services(m);
      services.beforeEach = [&m] { m.CriticalErrorOnNextFileCall(criticalError::dataError); };
      // An ignored critical error leaves the call done with nothing done.
      EXPECT_EQ(c.call(m, services), answer == criticalAction::fail ? dosError::failOnInt24 : 0);
      // One entry means that the handler was asked once, and that the preparations did not meet
      // the error.
      EXPECT_EQ(handler.numbers, std::vector<int>{criticalError::dataError});
      std::string directory;
      EXPECT_EQ(m.CurrentDirectory(0, directory), 0) << "only the next call fails";
      // The count is unchanged after the further call, so that one did not reach the handler.
      EXPECT_EQ(handler.numbers.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace pc
