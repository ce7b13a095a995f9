#pragma once
// The database layer: one SQLite connection per open company that sees every
// company file, linked tables by their plain names, Jet-style SQL functions,
// static recordsets and atomic transactions. This header brings in every part.

#include "platform/db/CompanyConnection.h"
#include "platform/db/CompanyFileSet.h"
#include "platform/db/Database.h"
#include "platform/db/Dates.h"
#include "platform/db/DbError.h"
#include "platform/db/FileSnapshot.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Links.h"
#include "platform/db/Params.h"
#include "platform/db/Recordset.h"
#include "platform/db/RepeatedStatement.h"
#include "platform/db/SpooledRows.h"
#include "platform/db/StoredTypes.h"
