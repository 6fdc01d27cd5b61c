-- The save tokens: every commit of a unit of work writes a random token here
-- in its own transaction (data::Transaction), and the connection's next
-- commit, or its close, takes it away. When the answer to a COMMIT is lost
-- (the server or a cluster's node died under it) the program looks the
-- token up on a new connection: there, the save was made; not there, it
-- writes the token marked lost (`perdida`), so that a COMMIT still on its
-- way conflicts with the row and can no longer be made, and the user is told
-- that nothing was saved. No money, stock or people's data: no audit.
CREATE TABLE IF NOT EXISTS sys_grabaciones (
  token CHAR(32) CHARACTER SET ascii NOT NULL PRIMARY KEY,
  perdida TINYINT NOT NULL DEFAULT 0
) ENGINE = InnoDB;
