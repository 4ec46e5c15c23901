// A scripted machine that fails the next call of one chosen file service,
// however many calls of other services come first (a load opens, seeks,
// reads and closes), and records the access that every open asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/scripted_machine.h"

namespace files::test {

enum class Service { open, seek, read, close, find, findNext };

class FaultyMachine : public pc::ScriptedMachine {
 public:
  using ScriptedMachine::ScriptedMachine;

  void FailService(Service service, std::uint16_t dosError, std::uint16_t extended = 0) {
    armed_ = service;
    fire_ = [this, dosError, extended] { FailNextFileCall(dosError, extended); };
  }
  void CriticalErrorOnService(Service service, std::uint8_t number, std::uint16_t extended = 0) {
    armed_ = service;
    fire_ = [this, number, extended] { CriticalErrorOnNextFileCall(number, extended); };
  }

  std::vector<pc::OpenAccess> opened;

  std::uint16_t OpenFile(const std::string& name, pc::OpenAccess access,
                         std::uint16_t& handle) override {
    opened.push_back(access);
    Arm(Service::open);
    return ScriptedMachine::OpenFile(name, access, handle);
  }
  std::uint16_t SeekFile(std::uint16_t handle, pc::SeekOrigin origin, std::int32_t offset,
                         std::uint32_t& position) override {
    Arm(Service::seek);
    return ScriptedMachine::SeekFile(handle, origin, offset, position);
  }
  std::uint16_t ReadFile(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t& done) override {
    Arm(Service::read);
    return ScriptedMachine::ReadFile(handle, buffer, count, done);
  }
  std::uint16_t CloseFile(std::uint16_t handle) override {
    Arm(Service::close);
    return ScriptedMachine::CloseFile(handle);
  }
  std::uint16_t FindFirst(const std::string& name, std::uint8_t attributes,
                          pc::FindData& found) override {
    Arm(Service::find);
    return ScriptedMachine::FindFirst(name, attributes, found);
  }
  std::uint16_t FindNext(pc::FindData& found) override {
    Arm(Service::findNext);
    return ScriptedMachine::FindNext(found);
  }

 private:
  void Arm(Service service) {
    if (armed_ != service) return;
    armed_.reset();
    fire_();
  }

  std::optional<Service> armed_;
  std::function<void()> fire_;
};

// A critical-error vector that stands for whatever was installed before:
// it counts its calls and answers fail, as DOS's own handler does here.
struct SentinelHandler {
  int calls = 0;
  static std::uint8_t Handle(void* owner, std::uint8_t) {
    ++static_cast<SentinelHandler*>(owner)->calls;
    return pc::criticalAction::fail;
  }
  pc::CriticalErrorVector Vector() { return {&Handle, this}; }
};

}  // namespace files::test
