#pragma once
// The save a scenario's runs share when it restarts the app. Each run gets a view that keeps its
// changes aside until the runtime commits them to the save underneath; a killed run's view drops
// what it has not committed, as a process killed between two commits would.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/settings_store.h"

namespace rp {

class RunView;

class RunStore {
 public:
  explicit RunStore(std::unique_ptr<SettingsStore> save) : save_(std::move(save)) {}
  // A store for the next run; the runtime owns it, this outlives it.
  std::unique_ptr<SettingsStore> forRun();
  // The running view loses its uncommitted changes and commits nothing more.
  void kill();
  SettingsStore& save() { return *save_; }

 private:
  friend class RunView;
  std::unique_ptr<SettingsStore> save_;
  RunView* current_ = nullptr;
};

class RunView : public SettingsStore {
 public:
  explicit RunView(RunStore& owner) : owner_(owner) {}
  ~RunView() override;

  int32_t getInt(std::string_view key, int32_t absent) const override;
  std::optional<int32_t> findInt(std::string_view key) const override;
  std::optional<std::string> getText(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setText(std::string_view key, std::string_view value) override;
  std::vector<SettingsRow> values() const override;
  bool replaceAll(const std::vector<SettingsRow>& rows, std::string& error) override;
  bool commit() override;
  bool commitAtExit() override;
  size_t pendingCount() const override;
  bool isPersistent() const override { return owner_.save_->isPersistent(); }
  const std::string& path() const override { return owner_.save_->path(); }

  void kill();

 private:
  struct Value {
    std::optional<int32_t> number;
    std::optional<std::string> text;
  };
  void handOver();  // pending changes into the save, under the lock

  RunStore& owner_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> pending_;
  bool killed_ = false;
};

}  // namespace rp
