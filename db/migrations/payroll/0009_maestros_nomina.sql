-- The concepts' base of a novelty as the concepts form gives it (four
-- decimals; 1, the default, still counts a concept in the contribution base),
-- and the provision rates with the six decimals of their official figures
-- (8.333333 %), which a save of the official data keeps unless edited.
ALTER TABLE nom_mae_conc
  MODIFY COLUMN nconc_valbase DECIMAL(16,4) NOT NULL DEFAULT 1;
ALTER TABLE nom_fijos
  MODIFY COLUMN cp_ces DECIMAL(9,6) NULL,
  MODIFY COLUMN cp_pri DECIMAL(9,6) NULL,
  MODIFY COLUMN cp_vac DECIMAL(9,6) NULL,
  MODIFY COLUMN cp_int DECIMAL(9,6) NULL;
