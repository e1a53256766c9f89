<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of Qt's dialogs that Qt's own Brazilian Portuguese catalogue leaves in English. -->
<TS version="2.1" language="pt_BR">
<context>
    <name>QAbstractFileIconProvider</name>
    <message><source>Folder</source><translation>Pasta</translation></message>
    <message><source>File Folder</source><translation>Pasta de arquivos</translation></message>
    <message><source>File</source><translation>Arquivo</translation></message>
    <message><source>%1 File</source><translation>Arquivo %1</translation></message>
    <message><source>Drive</source><translation>Unidade</translation></message>
    <message><source>Unknown</source><translation>Desconhecido</translation></message>
</context>
<context>
    <name>QFileDialog</name>
    <message><source>Copy &amp;Location</source><translation>Copiar &amp;localização</translation></message>
    <message><source>All Files (*.*)</source><translation>Todos os arquivos (*.*)</translation></message>
    <message><source>Directory</source><translation>Pasta</translation></message>
</context>
</TS>
