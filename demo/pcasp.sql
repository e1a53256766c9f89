-- The national chart's expense categories the sample's commitments use, for the sample's year and
-- the year before.
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2018', '3.1.90.01', 'Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2018', '3.1.90.03', 'Pensões do RPPS e do Militar');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2018', '3.1.90.11', 'Vencimentos e Vantagens Fixas - Pessoal Civil');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2018', '3.1.90.13', 'Obrigações Patronais');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.1.90.01', 'Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.1.90.03', 'Pensões do RPPS e do Militar');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.1.90.11', 'Vencimentos e Vantagens Fixas - Pessoal Civil');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.1.90.13', 'Obrigações Patronais');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.3.90.30', 'Material de Consumo');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.3.90.36', 'Outros Serviços de Terceiros - Pessoa Física');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '3.3.90.39', 'Outros Serviços de Terceiros - Pessoa Jurídica');
INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO) VALUES ('ZZ', '2019', '4.4.90.51', 'Obras e Instalações');
