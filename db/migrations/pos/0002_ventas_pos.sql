-- A recorded sale carries the capture token of its work header: unique per
-- company, so a sale recorded once is never recorded again, and a register
-- that lost its connection around the commit finds it by that token. Other
-- documents leave it NULL.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_token VARCHAR(64) NULL,
   ADD UNIQUE KEY IF NOT EXISTS uk_movinv_cab_token (empresa, cab_token)');

-- Vouchers of payment redeemed with a recorded sale, one row per voucher
-- payment: a voucher number is taken once per company.
CREATE TABLE IF NOT EXISTS pos_bonos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  bono_caja VARCHAR(20) NOT NULL DEFAULT '',
  bono_num VARCHAR(50) NOT NULL,
  bono_tfac VARCHAR(5) NOT NULL DEFAULT '',
  bono_nfac VARCHAR(18) NOT NULL DEFAULT '',
  bono_ffac DATE NULL,
  UNIQUE KEY uk_pos_bonos (empresa, bono_num)
);
