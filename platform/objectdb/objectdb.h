// The object database: include this one header for every Pt... class and InitPOET/DeinitPOET.
#pragma once

#include "platform/objectdb/base.h"
#include "platform/objectdb/classdef.h"
#include "platform/objectdb/object.h"
#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/query.h"
#include "platform/objectdb/refs.h"
#include "platform/objectdb/sets.h"
#include "platform/objectdb/status.h"
#include "platform/objectdb/valuesets.h"
