#pragma once
// A lock one process holds across every node of a cluster (a server's own
// GET_LOCK stays on its node): the point of sale's register, a company's
// re-costing run. It lives in sys_bloqueos (db/routines/sp_bloqueos.sql),
// taken in a unit of work on a connection of its own, opened like the one
// given, and renewed on it every few seconds by a thread until it is given
// back or the object goes, so a form busy or waiting on the user keeps it and
// a process that dies loses it.
//
//   common::Lease caja("pos|" + codigo);
//   if (!caja.take(conexion_)) { msgBox("La caja ... ya está abierta en otro equipo"); ... }
//   ...
//   if (!caja.held()) ...  // another took it while this one could not renew
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/data/connection.h"

namespace teskal::common {

class Lease {
 public:
  explicit Lease(std::string name);
  ~Lease();
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // Takes it for this process, trying again every half second for up to
  // `waitSeconds` while another live holder has it; false when it could not.
  // Taking it when already held renews it. Throws DbError when the server
  // cannot be asked.
  bool take(const data::Connection& like, int waitSeconds = 0);
  // Gives it back; one that cannot be given back expires by itself.
  void release() noexcept;
  // Taken, and not lost since to another holder.
  bool held() const { return held_; }
  const std::string& name() const { return name_; }

 private:
  bool ask();
  void renewLoop();
  void stopRenewing();

  std::string name_;
  std::string holder_;  // this process's token
  data::Connection conn_;
  std::mutex mutex_;  // the connection, between the renewals and the caller
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> held_ = false;
  std::thread renewer_;
};

}  // namespace teskal::common
