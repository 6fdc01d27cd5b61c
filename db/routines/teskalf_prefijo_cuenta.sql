-- The LIKE pattern of the accounts whose code starts with p_cuenta, its
-- wildcards taken literally; NULL (no account) for a blank code.
CREATE OR REPLACE FUNCTION teskalf_prefijo_cuenta(p_cuenta VARCHAR(20)) RETURNS VARCHAR(64)
  DETERMINISTIC SQL SECURITY INVOKER
  RETURN IF(TRIM(IFNULL(p_cuenta, '')) = '', NULL,
            CONCAT(REPLACE(REPLACE(REPLACE(TRIM(p_cuenta), '\\', '\\\\'), '%', '\\%'), '_', '\\_'),
                   '%'));
