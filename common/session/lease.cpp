#include "common/session/lease.h"

#include <chrono>
#include <random>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"

namespace teskal::common {
namespace {

constexpr auto kRenewEvery = std::chrono::seconds(5);

std::string randomToken() {
  std::random_device random;
  std::string out;
  static constexpr char kHex[] = "0123456789abcdef";
  while (out.size() < 32) {
    const unsigned n = random();
    for (int i = 0; i < 8 && out.size() < 32; ++i) out += kHex[(n >> (4 * i)) & 15];
  }
  return out;
}

}  // namespace

Lease::Lease(std::string name) : name_(std::move(name)), holder_(randomToken()) {}

Lease::~Lease() { release(); }

bool Lease::ask() {
  bool taken = false;
  if (!conn_.isOpen()) conn_.reopen();
  data::runUnitOfWork(
      conn_,
      [&](data::Transaction&) {
        data::Recordset rs(conn_, "CALL sp_tomar_bloqueo(?, ?)", {name_, holder_});
        taken = !rs.eof() && rs["tomado"].int64() == 1;
      },
      6);
  return taken;
}

bool Lease::take(const data::Connection& like, int waitSeconds) {
  stopRenewing();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  {
    std::lock_guard lock(mutex_);
    if (!conn_.isOpen()) {
      if (!like.openedWith()) throw data::DbError::client(0, "La conexión no está abierta");
      conn_.open(*like.openedWith());
    }
    for (;;) {
      held_ = ask();
      if (held_ || std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
  if (held_) {
    stop_ = false;
    renewer_ = std::thread([this] { renewLoop(); });
  }
  return held_;
}

void Lease::renewLoop() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kRenewEvery, [this] { return stop_; })) {
    try {
      // Taken by another meanwhile (this process could not renew for a
      // minute): lost for good, the holder is told at its next check.
      if (!ask()) {
        held_ = false;
        return;
      }
    } catch (const data::DbError&) {
      // The node went: the next renewal opens the connection on the next one.
    }
  }
}

void Lease::stopRenewing() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (renewer_.joinable()) renewer_.join();
}

void Lease::release() noexcept {
  stopRenewing();
  std::lock_guard lock(mutex_);
  if (held_ && conn_.isOpen()) {
    try {
      data::runUnitOfWork(conn_, [&](data::Transaction&) {
        conn_.execute("CALL sp_soltar_bloqueo(?, ?)", {name_, holder_});
      });
    } catch (const data::DbError&) {
      // Its connection closes below: the lock is free once that is seen.
    }
  }
  held_ = false;
  conn_.close();
}

}  // namespace teskal::common
