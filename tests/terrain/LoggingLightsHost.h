// A lights host that applies every change at once and notes each call, so tests see that a
// change went through the host and became exactly one call.
#pragma once

#include <string>
#include <vector>

#include "terrain/LightsHost.h"

class LoggingLightsHost : public DirectLightsHost {
 public:
  using DirectLightsHost::DirectLightsHost;

  void AddLight(const LightSource& light) override {
    log.push_back("add");
    DirectLightsHost::AddLight(light);
  }
  void RemoveLight(int index) override {
    log.push_back("remove " + std::to_string(index));
    DirectLightsHost::RemoveLight(index);
  }
  void ChangeLight(int index, const LightSource& light) override {
    log.push_back("change " + std::to_string(index));
    DirectLightsHost::ChangeLight(index, light);
  }
  void SetUseShadows(bool on) override {
    log.push_back(on ? "shadows on" : "shadows off");
    DirectLightsHost::SetUseShadows(on);
  }
  void BeginDrag(int index) override { log.push_back("begin drag " + std::to_string(index)); }
  void DragTo(int index, const D3DVECTOR& position) override {
    log.push_back("drag " + std::to_string(index));
    DirectLightsHost::DragTo(index, position);
  }
  void EndDrag() override { log.push_back("end drag"); }

  std::vector<std::string> log;
};
