-- A price by quantity keeps its sign, as the product master's grid gives it.
ALTER TABLE mae_productos_rp MODIFY rp_pv DECIMAL(16,2) NOT NULL DEFAULT 0;
