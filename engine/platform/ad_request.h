#pragma once
// What the game asks for when it loads an advert: test devices, targeting hints and extras, put
// together with a builder the way the phone's advertising library expects. The stand-in serves
// every request alike but keeps it, so a scenario can check what the game asked for.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rp {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;  // 0: not given
};

class AdRequest {
 public:
  // The marker that stands for every emulator in a test-device list.
  static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

  class Builder;

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::vector<std::string>& keywords() const { return keywords_; }
  AdGender gender() const { return gender_; }
  AdDate birthday() const { return birthday_; }
  // Unset until the game says either way.
  bool childDirectedTagged() const { return childDirectedSet_; }
  bool childDirected() const { return childDirected_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }

  nlohmann::json toJson() const;

 private:
  std::vector<std::string> testDevices_;
  std::vector<std::string> keywords_;
  AdGender gender_ = AdGender::Unknown;
  AdDate birthday_;
  bool childDirectedSet_ = false;
  bool childDirected_ = false;
  std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
 public:
  Builder& addTestDevice(std::string id);
  Builder& addKeyword(std::string keyword);
  Builder& setGender(AdGender gender);
  Builder& setBirthday(AdDate date);
  Builder& tagForChildDirectedTreatment(bool childDirected);
  Builder& addExtra(std::string key, std::string value);
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace rp
