// keeps the bench support library non-empty
