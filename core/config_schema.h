#pragma once

namespace core {

// The database schema: switches foreign keys on for the connection, then creates every table
// the desktop program uses. It runs at every open, so an older file gains the tables it lacks
// (never new columns of existing tables).
extern const char* const kSchemaSql;

}  // namespace core
