-- An account code as users see it, packed: the groups of teskalmskcod without
-- the blanks between them, at most 20 characters. A range "to" with its
-- trailing blanks turned into '9' then covers every account under it.
CREATE OR REPLACE FUNCTION teskalmskcod2(p_cod VARCHAR(20), p_desc VARCHAR(20))
RETURNS VARCHAR(20) DETERMINISTIC
  SQL SECURITY INVOKER
RETURN LEFT(REPLACE(teskalmskcod(p_cod, p_desc), ' ', ''), 20);
