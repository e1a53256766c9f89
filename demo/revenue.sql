-- The sample municipality's revenue deductions (the FUNDEB share withheld from the transfers);
-- their court codes are still to be filled in, as in a year nobody has sent yet.
INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1718012101', NULL);
INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1718015101', NULL);
INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1728011101', NULL);
INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1728012101', NULL);
