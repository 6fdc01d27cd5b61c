-- Whether the tax authority accepted an electronic record, from its two
-- marks: fe_final 'true', which the authority's acceptance (its application
-- response) leaves, and fe_dian_ok 1, the program's judgement of an
-- acceptance. Either one is the acceptance: a record brought from the system
-- before may hold one without the other, and a routine that read only one
-- rewrote what the authority holds. Every routine that keeps an accepted
-- document as the authority took it asks this, and nothing else.
CREATE OR REPLACE FUNCTION fn_fe_aceptado(p_dian_ok INT, p_final VARCHAR(10))
  RETURNS BOOLEAN
  DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
  RETURN IFNULL(p_dian_ok, 0) = 1 OR IFNULL(p_final, '') = 'true';
