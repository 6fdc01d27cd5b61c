-- Colombian legal time (UTC-05:00, no daylight saving) of the server's real
-- clock, whatever zone the server or the session runs in: the dates of audit
-- rows and change stamps. Neither the session's time_zone nor its SET
-- timestamp (which moves NOW() and UTC_TIMESTAMP()) moves it.
CREATE OR REPLACE FUNCTION teskalf_hora_legal() RETURNS DATETIME
  NOT DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
  RETURN CONVERT_TZ(SYSDATE(), @@session.time_zone, '-05:00');

-- The real instant in UTC, from the server's own clock: neither the session's
-- time_zone nor its SET timestamp moves it. The login's locks are kept in it,
-- so a session cannot run a lock out or stretch it by choosing its zone.
CREATE OR REPLACE FUNCTION teskalf_ahora_utc() RETURNS DATETIME
  NOT DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
  RETURN CONVERT_TZ(SYSDATE(), @@session.time_zone, '+00:00');
