// The private server answers its owner only: through the socket as the
// installing account, over TCP with a password; root is nobody else's.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "tests/support/test_database.h"

namespace {

using teskal::data::Connection;
using teskal::data::DbError;
using teskal::testing::TestDatabase;

// A DbError from the constructor counts as a no; other exceptions escape and fail the test. The
// connection ends on return, when c is destroyed.
bool connects(const std::string& text) {
  try {
    Connection c(text);
    return true;
  } catch (const DbError&) {
    return false;
  }
}

std::string viaSocket(const std::string& user) {
  return "SOCKET=" + TestDatabase::socket() + ";UID=" + user + ";PWD=;";
}

// The numeric address keeps the attempt on TCP, apart from the socket route.
std::string viaTcp(const std::string& user, const std::string& password) {
  return "SERVER=127.0.0.1;PORT=" + std::to_string(TestDatabase::port()) + ";UID=" + user +
         ";PWD=" + password + ";";
}

TEST(PrivateServer, TheSocketIsInAFolderOnlyItsOwnerEnters) {
  struct stat st {};
  const auto folder = std::filesystem::path(TestDatabase::socket()).parent_path();
  // Stops here on failure, since st would hold only zeros to compare.
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, geteuid());
  // The mask drops the file type bits. The match is exact: 0750 would fail.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(PrivateServer, OverTcpOnlyWithThePassword) {
  const std::string me = TestDatabase::user();
  EXPECT_TRUE(connects(viaSocket(me)));
  EXPECT_TRUE(connects(viaTcp(me, TestDatabase::password())));
  for (const std::string& user : {std::string("root"), me, std::string()})
    EXPECT_FALSE(connects(viaTcp(user, ""))) << "\"" << user << "\" without a password";
  // The password belongs to the installing account, not to root.
  if (me != "root") {
    EXPECT_FALSE(connects(viaTcp("root", TestDatabase::password())));
  }
}

// Run as root, the test can become another system user and knock.
TEST(PrivateServer, AnotherSystemUserReachesNoAccount) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another system user";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  // Copied out because getpwnam's result may be overwritten by a later lookup.
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const std::string accounts[] = {viaSocket("root"), viaSocket(TestDatabase::user()),
                                  viaTcp("root", ""), viaTcp(TestDatabase::user(), "")};
  for (const auto& text : accounts) {
    // One child per account: a root process that drops its uid cannot take it back, and the parent
    // must stay root for the next round.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The uid goes last, as the first two calls need root's privileges. Exit code 2 marks a
      // failed switch, distinct from 1 for a connection.
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
      // _exit skips the exit handlers and buffered output inherited from the test process.
      _exit(connects(text) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text << (WEXITSTATUS(status) == 1 ? " connected" : "");
  }
}

}  // namespace
