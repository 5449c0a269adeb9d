#pragma once
// Error numbers that the database layer raises (as vb::Error), numbered as
// the database engine of the original platform numbered them so that callers
// testing a number keep working.

#include <cstdint>

namespace dao::err {

inline constexpr int32_t InvalidUseOfNull = 94;           // a Null value converted to a number, text or Boolean
inline constexpr int32_t EngineError = 3000;              // an engine failure with no closer number; the engine's text
inline constexpr int32_t InvalidArgument = 3001;          // e.g. more parameter values than parameters
inline constexpr int32_t TableExists = 3010;              // CREATE of a table or index that exists
inline constexpr int32_t NoCurrentIndex = 3019;           // Seek before Index was set
inline constexpr int32_t UpdateWithoutEdit = 3020;        // Update, CancelUpdate or a field assignment outside Edit/AddNew
inline constexpr int32_t NoCurrentRecord = 3021;
inline constexpr int32_t DuplicateKey = 3022;
inline constexpr int32_t CouldNotFindFile = 3024;
inline constexpr int32_t ReadOnly = 3027;                 // write through a read-only database or recordset
inline constexpr int32_t NoTransaction = 3034;            // CommitTrans or Rollback without BeginTrans
inline constexpr int32_t DiskError = 3043;
inline constexpr int32_t InvalidPath = 3044;
inline constexpr int32_t FileInUse = 3045;                // exclusive use refused
inline constexpr int32_t CorruptDatabase = 3049;
inline constexpr int32_t CannotOpenFile = 3051;
inline constexpr int32_t TooFewParameters = 3061;         // also a name that is no field (the engine took it for a parameter)
inline constexpr int32_t CannotExecuteSelect = 3065;
inline constexpr int32_t UnknownName = 3070;              // a criteria names no field of the recordset
inline constexpr int32_t SyntaxErrorInQuery = 3075;
inline constexpr int32_t SyntaxErrorInCriteria = 3077;
inline constexpr int32_t TableNotFound = 3078;
inline constexpr int32_t UndefinedFunction = 3085;
inline constexpr int32_t FieldNotUpdatable = 3164;
inline constexpr int32_t RecordDeleted = 3167;
inline constexpr int32_t RelatedRecordRequired = 3201;
inline constexpr int32_t DatabaseExists = 3204;
inline constexpr int32_t Locked = 3218;
inline constexpr int32_t NotSupported = 3251;             // e.g. Seek on a recordset that is not table-type
inline constexpr int32_t ItemNotFound = 3265;             // no field of that name or position; no such workspace
inline constexpr int32_t NullNotAllowed = 3314;
inline constexpr int32_t ValidationRule = 3317;           // a CHECK constraint refused the row
inline constexpr int32_t UnrecognizedFormat = 3343;       // the file is not a database
inline constexpr int32_t ObjectClosed = 3420;             // use of a closed database or recordset
inline constexpr int32_t DataTypeMismatch = 3464;
inline constexpr int32_t NotAnIndex = 3800;

}  // namespace dao::err
