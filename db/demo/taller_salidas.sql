-- The workshop's comments and delivery on the demo company: the comment of
-- order 1 (the one delivered) records the multipurpose cleaner used on the
-- motorcycle, so its history and exit voucher show an installed part; order
-- 2 stays active for a comment and its delivery. Written once with the demo.
INSERT INTO taller_lpartes (empresa, lpar_mov_id, lpar_lmov_id, lpar_cod, lpar_can, lpar_vru)
SELECT l.empresa, l.lmov_id, l.lmov_reg, 'AS-002', 1, 7900
  FROM taller_lmovimiento l
 WHERE l.empresa = 1 AND l.lmov_id = 1 AND l.lmov_tipomov = 'C'
 ORDER BY l.lmov_reg LIMIT 1;
