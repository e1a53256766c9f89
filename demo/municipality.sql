-- The sample municipality's fixed rows: schema version, client record (its MEXER is the year the
-- builder sets up), the accounting product's settings, the program's parameter row and the
-- entity groups. Entities, group members, logo and lock dates follow the builder's scale and
-- are inserted by the builder.
INSERT INTO VERSAO (NROSCRIPT) VALUES (12532);

INSERT INTO CADCLI (CGC, CLNT1, ENDERE, CID, EST, ESTADO, MEXER, EMPRESA, RODAPE, BLOQBANCO,
                    BLOQNOME, BLOQMSG)
VALUES ('88.730.146/0001-33', 'PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO',
        'PRAÇA DA MATRIZ, 215 - CENTRO', 'SANTA CLARA DO VALE ALTO', 'RS', 'RIO GRANDE DO SUL',
        '2019', 1,
        'Praça da Matriz, 215 - Centro - CEP 95999-000 - Fone (54) 3999-1200', 'N', NULL, NULL);

INSERT INTO CONFIG_VESKA (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RECEITA_DETALHE', 'S');
INSERT INTO CONFIG_VESKA (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'CTA_PAG_DESCO', 'S');

INSERT INTO KOVAL_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, MUNICIPIO,
                         CONTRATO_PAD, CONTRATO_LICITACON)
VALUES ('F', 'C', 'S', '000', '2019', 'SANTA CLARA DO VALE ALTO', 'C', 'C');

INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'PODER EXECUTIVO');
