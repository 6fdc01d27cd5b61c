-- A product's component quantity keeps four decimals, as the product masters
-- read it from their grids (0.0625 of a raw material per unit was stored as
-- 0.062). Ten whole digits, as the grids give them.
ALTER TABLE mae_productos_mp MODIFY mp_cantidad DECIMAL(14,4) NOT NULL DEFAULT 0;
