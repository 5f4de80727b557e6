/*
 * Gathers an advert request through chained setters and turns it into JSON. Each setter changes
 * the builder's own request_ and returns the builder. build() copies that request, so later setter
 * calls leave requests already built as they were.
 */
#include "engine/platform/ad_request.h"

#include <cstdio>

namespace rp {

AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string id) {
  request_.testDevices_.push_back(std::move(id));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::setGender(AdGender gender) {
  request_.gender_ = gender;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::setBirthday(AdDate date) {
  request_.birthday_ = date;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
  // Kept apart from the answer, so an explicit false is written as false and not as null.
  request_.childDirectedSet_ = true;
  request_.childDirected_ = childDirected;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
  // A repeated key replaces the earlier value, whereas test devices and keywords keep duplicates.
  request_.extras_[std::move(key)] = std::move(value);
  return *this;
}

namespace {
const char* genderName(AdGender g) {
  switch (g) {
    case AdGender::Male:
      return "male";
    case AdGender::Female:
      return "female";
    case AdGender::Unknown:
      return "unknown";
  }
  return "unknown";
}
}  // namespace

nlohmann::json AdRequest::toJson() const {
  nlohmann::json out{{"testDevices", testDevices_},
                     {"keywords", keywords_},
                     {"gender", genderName(gender_)},
                     {"extras", extras_}};
  // The year alone decides: 2001, 2, 3 gives "2001-02-03", while year 0 gives null whatever the
  // month and day.
  if (birthday_.year > 0) {
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", birthday_.year, birthday_.month,
                  birthday_.day);
    out["birthday"] = date;
  } else {
    out["birthday"] = nullptr;
  }
  out["childDirected"] = childDirectedSet_ ? nlohmann::json(childDirected_) : nlohmann::json();
  return out;
}

}  // namespace rp
