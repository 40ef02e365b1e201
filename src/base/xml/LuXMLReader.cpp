#include "base/xml/LuXMLReader.h"

#include <expat.h>
#include <string>

namespace {

// Expat may still deliver an event or two after it was told to stop (the end of an empty
// element whose start stopped it, text already scanned): once stopped, the handler hears nothing.
struct Session {
    LuXMLReader::Handler& handler;
    XML_Parser parser;
    bool stoppedByHandler = false;
    bool skippedEntity = false;
    std::string externalEntity; // the name of an entity declared to stand in another file

    bool stopped() const { return stoppedByHandler || skippedEntity || !externalEntity.empty(); }
    // The session of a callback, or null when the reading has stopped.
    static Session* live(void* data) {
        auto* self = static_cast<Session*>(data);
        return self->stopped() ? nullptr : self;
    }

    static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** atts) {
        if (Session* self = live(data); self && !self->handler.startElement(name, atts)) {
            self->stoppedByHandler = true;
            XML_StopParser(self->parser, XML_FALSE);
        }
    }
    static void XMLCALL endElement(void* data, const XML_Char*) {
        if (Session* self = live(data)) {
            self->handler.endElement();
        }
    }
    static void XMLCALL characters(void* data, const XML_Char* text, int length) {
        if (Session* self = live(data)) {
            self->handler.characters({text, static_cast<std::size_t>(length)});
        }
    }
    static void XMLCALL boundary(void* data) {
        if (Session* self = live(data)) {
            self->handler.endRun();
        }
    }
    static void XMLCALL comment(void* data, const XML_Char*) { boundary(data); }
    static void XMLCALL instruction(void* data, const XML_Char*, const XML_Char*) {
        boundary(data);
    }
    // An entity that the parser could not read (declared outside the document) would leave a
    // hole in the text: the document is refused.
    static void XMLCALL skipped(void* data, const XML_Char*, int) {
        if (Session* self = live(data)) {
            self->skippedEntity = true;
            XML_StopParser(self->parser, XML_FALSE);
        }
    }
    // The parser leaves an entity whose text stands in another file out of the text: the
    // document that declares one is refused, as one that uses an entity it does not declare.
    static void XMLCALL entityDeclared(void* data, const XML_Char* name, int isParameter,
                                       const XML_Char*, int, const XML_Char*,
                                       const XML_Char* systemId, const XML_Char*,
                                       const XML_Char* notation) {
        Session* self = live(data);
        if (self && !isParameter && systemId && !notation) {
            self->externalEntity = name;
            XML_StopParser(self->parser, XML_FALSE);
        }
    }
};

} // namespace

bool LuXMLReader::read(std::string_view text, Handler& handler, std::string* problem) {
    auto report = [problem](std::string account) {
        if (problem) {
            *problem = std::move(account);
        }
        return false;
    };
    if (text.size() > MAX_TEXT_SIZE) {
        return report("the text is too long");
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        return report("no memory for the parser");
    }
    Session session{handler, parser, false, false, {}};
    XML_SetUserData(parser, &session);
    XML_SetElementHandler(parser, &Session::startElement, &Session::endElement);
    XML_SetCharacterDataHandler(parser, &Session::characters);
    XML_SetCommentHandler(parser, &Session::comment);
    XML_SetProcessingInstructionHandler(parser, &Session::instruction);
    XML_SetCdataSectionHandler(parser, &Session::boundary, &Session::boundary);
    XML_SetSkippedEntityHandler(parser, &Session::skipped);
    XML_SetEntityDeclHandler(parser, &Session::entityDeclared);
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    std::string account;
    const std::string line = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": ";
    if (session.skippedEntity) {
        account = "an entity declared outside the document cannot be read";
    } else if (!session.externalEntity.empty()) {
        account = line + "the entity '" + session.externalEntity +
                  "' stands in another file, which is not read";
    } else if (session.stoppedByHandler) {
        account = "the reading was stopped";
    } else if (!parsed) {
        account = line + XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    return account.empty() || report(std::move(account));
}
