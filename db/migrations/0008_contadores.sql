-- Counters of numbers handed out one by one that belong to no voucher type
-- (voucher types keep their own). contador names the row; prox is the next
-- number to give. Saves lock the row (SELECT ... FOR UPDATE) and advance it in
-- their own transaction, so two sessions never take the same number.
CREATE TABLE sys_contadores (
  contador VARCHAR(30) NOT NULL PRIMARY KEY,
  prox BIGINT UNSIGNED NOT NULL DEFAULT 1
);

-- Company codes: the next is one above the highest code ever given.
INSERT INTO sys_contadores (contador, prox)
  SELECT 'empresas', IFNULL(MAX(cod), 0) + 1 FROM empresas;

-- A company row written with a code of its own (an edited code, a load) keeps
-- the counter above it. The row is locked before the company row is written,
-- so a new company and a typed code wait for each other instead of deadlocking.
CREATE TRIGGER empresas_contador BEFORE INSERT ON empresas FOR EACH ROW
  UPDATE sys_contadores SET prox = GREATEST(prox, NEW.cod + 1) WHERE contador = 'empresas';
