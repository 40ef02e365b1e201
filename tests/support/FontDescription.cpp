/*
 * Builds the font XML by joining raw string literals around the two arguments, which go in
 * unescaped and so must already be valid XML.
 */
#include "support/FontDescription.h"

std::string fontDescription(const std::string& face, const std::string& extraChars) {
    // The declaration follows the opening parenthesis directly, because XML allows nothing before
    // it.
    return R"(<?xml version="1.0"?>
<font>
  <info face=")" +
           face + R"(" size="10"/>
  <common lineHeight="12" base="10" scaleW="64" scaleH="32" pages="1"/>
  <pages><page id="0" file="test.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="10" page="0"/>
    <char id="86" x="10" y="0" width="8" height="10" xoffset="0" yoffset="2" xadvance="9" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5" page="0"/>
    )" + extraChars +
           R"(
  </chars>
  <kernings count="1"><kerning first="65" second="86" amount="-2"/></kernings>
</font>)";
}
