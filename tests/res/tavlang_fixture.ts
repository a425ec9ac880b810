<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="61243">
        <source>Connnet Fail...</source>
        <translation>Kein Kontakt zum Terminal</translation>
    </message>
    <message id="menu.131.57665">
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
</TS>
